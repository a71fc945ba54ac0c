// The help texts of sonde (sonde/aide.h).
#include "sonde/aide.h"

#include <cstdint>
#include <utility>

#include "sonde/bibliotheque.h"
#include "sonde/choix_entree.h"
#include "sonde/textes.h"
#include "table/catalogue.h"
#include "table/constantes.h"

namespace sonde {

namespace cat = systemepc::catalogue;

const char* const aide_generale =
    "Usage: sonde [COMMAND] [OPTIONS]\n"
    "Shows and drives the systemepc library as a host program does.\n"
    "\n"
    "Commands:\n"
    "  info      title, description, the lights and every channel with its value\n"
    "            (the default)\n"
    "  entries   the {entrees} entries, each marked present or missing in the DLL\n"
    "  read      call an entry that reads: a channel, a name, the title\n"
    "  write     call an entry that writes an output channel\n"
    "  lights    the lights as the system sees them beside what the DLL remembers\n"
    "  watch     a live panel of every channel and light, with keys to write\n"
    "  record    sample channels on a period into CSV\n"
    "  plot      draw a recording as an SVG image\n"
    "\n"
    "info, read, write and lights can be joined by 'then' to run in one load of\n"
    "the DLL, with record or watch last. Each run of sonde loads its own copy of\n"
    "the DLL, whose outputs start at 0: what one run writes, another does not see\n"
    "in rsa, rsad or rsb. Write and look in the same run:\n"
    "  sonde write sad 0 2.5 then record rsad:0 --period 100ms --duration 1\n"
    "Every command takes --help, and --dll PATH, the library or its folder\n"
    "(default: {bibliotheque} beside {programme}). Texts are shown in UTF-8.\n"
    "\n"
    "Exit status:\n"
    "  0    done\n"
    "  1    failed: the DLL cannot be loaded or lacks an entry, an entry is\n"
    "       missing (entries), a file cannot be written\n"
    "  2    the command line is not understood\n"
    "  3    an entry called by read or write answered its error value\n"
    "       ({erreur_entiere}, {erreur_reelle} or the empty text), shown marked \"(error value)\"\n"
    "  130  stopped by Ctrl-C (record, watch)\n";

const char* const aide_info =
    "Usage: sonde info [--dll PATH] [then ...]\n"
    "Prints the title and the description, the lights as the system sees them,\n"
    "then for each kind of channel the channels found by asking for names with\n"
    "increasing numbers until the empty name, each with its current value. An\n"
    "input that still answers a value past the last name is shown as unnamed.\n";

const char* const aide_entries =
    "Usage: sonde entries [--dll PATH]\n"
    "Lists the {entrees} entries with ordinal, convention and family, each marked\n"
    "present or missing in the DLL, and counts those present. Exits 1 when one\n"
    "is missing.\n";

const char* const aide_read =
    "Usage: sonde read OP [N] [--family F] [--convention C] [--dll PATH] [then ...]\n"
    "       sonde read --entry NAME [ARGUMENT...] [--dll PATH] [then ...]\n"
    "Calls the entry of family F (default base) that performs OP on channel N, or\n"
    "the entry NAME with its own arguments, and prints the call and what the host\n"
    "receives: the number (shortest text that reads back to the same binary64 or\n"
    "binary32), or the text in quotes; a result equal to the operation's error\n"
    "value ({erreur_entiere}, {erreur_reelle} or the empty text) is marked \"(error value)\" and makes\n"
    "the exit status 3.\n"
    "  sonde read eb 1 --family std        stdeb(1) = 1\n"
    "  sonde read rsb:1                    KIND:N as record and watch name channels;\n"
    "                                      light:0 to light:2 the lights the system sees\n"
    "\n"
    "  OP   ea ead rsa rsad eb rsb nea nead nsa nsad neb nsb, or titre detail (no N)\n"
    "  F    {familles}\n"
    "  C    {conventions}: which convention, when the family has\n"
    "       several (default: register, then std, then c)\n"
    "\n"
    "N is an integer from 0 to 65535 where the entry takes a 16-bit integer, any\n"
    "number where it takes a binary64 or a text (a text is passed as written).\n"
    "With --entry (names as sonde entries lists them) each ARGUMENT is read as\n"
    "the entry's kind; a text is passed as written, whatever it holds, and a\n"
    "dummy argument may be left out (0 is passed). Steps joined by 'then' run in\n"
    "one load of the DLL, so a value written can be read back:\n"
    "  sonde write sad 0 2.5 then read rsad 0 --family double\n";

const char* const aide_write =
    "Usage: sonde write OP N VALUE [--family F] [--convention C] [--dll PATH] [then ...]\n"
    "       sonde write --entry NAME N VALUE [--dll PATH] [then ...]\n"
    "Calls the entry of family F (default base) that performs OP on channel N with\n"
    "VALUE, or the entry NAME, and prints the call and what the host receives,\n"
    "marked \"(error value)\" (exit status 3) when it equals the operation's error\n"
    "value.\n"
    "\n"
    "  OP   sa sad sb\n"
    "  F    {familles}\n"
    "  C    {conventions}\n"
    "\n"
    "Steps joined by 'then' (info, read, write, lights, then record or watch last)\n"
    "run in one load of the DLL, so that what is written can be read or recorded.\n";

const char* const aide_lights =
    "Usage: sonde lights [--dll PATH] [then ...]\n"
    "For Caps Lock, Num Lock and Scroll Lock: whether the system sees the light\n"
    "on now (its toggle state, brought up to date first), and the value the DLL\n"
    "remembers for the binary output (rsb). They differ when the light was\n"
    "changed outside the DLL, or when the DLL's keystroke did not take.\n";

const char* const aide_watch =
    "Usage: sonde [STEPS then] watch [--period P] [--duration S] [--dll PATH]\n"
    "A panel of every input with its value, the outputs as the DLL remembers\n"
    "them and the lights as the system sees them, redrawn every P (milliseconds,\n"
    "bare or as 250ms, or seconds as 0.25s; default 250 ms), each analog input\n"
    "with its last minute drawn beside it. The outputs are this run's: 0 until\n"
    "written by a key, or by steps before it (sonde write sad 0 2.5 then watch).\n"
    "Keys: the digit of a binary output switches it (sb), a sets\n"
    "the real analog output (sad) and i the integer one (sa): type the value,\n"
    "Enter writes, Esc cancels; q quits.\n"
    "When standard input or output is not a terminal, one line per refresh:\n"
    "the local time, KIND:N=VALUE for every channel and light (light:N=1 on,\n"
    "0 off, empty when the system cannot tell).\n"
    "Runs until q, Ctrl-C (exit status 130) or the end of the duration.\n";

const char* const aide_record =
    "Usage: sonde [STEPS then] record CHANNELS --period P [--duration S]\n"
    "         [--out FILE] [--decimal-comma] [--plot IMAGE.svg] [--dll PATH]\n"
    "Samples CHANNELS (KIND:N joined by commas, each once) every P for S seconds,\n"
    "or until Ctrl-C without --duration, and writes CSV. P is milliseconds, bare\n"
    "or as 100ms, or seconds as 0.5s: a whole number of milliseconds, at least 1.\n"
    "The header names the columns: time, UTC offset (min), serial date, then\n"
    "KIND:N and the channel's name for each channel. Each row: the local time\n"
    "(ISO 8601 with milliseconds, which spreadsheets read as a date-time), its\n"
    "offset from UTC in minutes, the serial date (days since 1899-12-30 in local\n"
    "time, to 0.01 ms: a spreadsheet keeps the milliseconds there), the values.\n"
    "  KIND  ea ead eb      the inputs\n"
    "        rsa rsad rsb   the outputs as this run's DLL remembers them: 0 until\n"
    "                       written by steps before (each run of sonde has its\n"
    "                       own copy of the DLL):\n"
    "                       sonde write sad 0 2.5 then record rsad:0 --period 100\n"
    "        light          the lights as the system sees them, 0 to 2: 1 on, 0 off,\n"
    "                       empty when the system cannot tell\n"
    "  e.g.  sonde record ead:0,rsb:1,light:1 --period 100 --duration 60 --out m.csv\n"
    "Samples keep to the period without drift; one whose time went by before it\n"
    "could be taken is missed, counted and not written. At the end a summary on\n"
    "standard error gives the samples taken and missed, the period achieved and\n"
    "the lateness. Ctrl-C stops after the row being taken, keeps every row and\n"
    "exits 130.\n"
    "--decimal-comma writes what a spreadsheet set up for a decimal comma opens as\n"
    "it is: fields separated by ';', decimal commas, UTF-8 marked as such. Import\n"
    "a plain file with ',' between fields and a decimal point (an English\n"
    "language setting), a --decimal-comma one with ';' and a decimal comma (a\n"
    "French one): with the other language, decimals come in as text, or a comma\n"
    "and three digits as a thousands separator (2,125 as 2125).\n"
    "--plot draws the recording (sonde plot) when it ends; it needs --out.\n"
    "FILE appears only once complete; without --out the rows go to standard output.\n"
    "Progress is shown on standard error when it is a terminal and the rows go\n"
    "elsewhere.\n";

std::string aide(std::string_view texte) {
    std::string t(texte);
    const std::pair<std::string_view, std::string> champs[] = {
        {"{entrees}", nombre(std::uint64_t{cat::nombre_entrees})},
        {"{bibliotheque}", std::string(nom_bibliotheque)},
        {"{programme}", std::string(nom_programme)},
        {"{erreur_entiere}", nombre(std::uint64_t{systemepc::erreur_entiere})},
        {"{erreur_reelle}", nombre(systemepc::erreur_reelle)},
        {"{familles}", liste_familles(" ")},
        {"{conventions}", liste_conventions()}};
    for (const auto& [champ, valeur] : champs)
        for (auto i = t.find(champ); i != std::string::npos; i = t.find(champ, i + valeur.size()))
            t.replace(i, champ.size(), valeur);
    return t;
}

const char* const aide_plot =
    "Usage: sonde plot FILE.csv [-o IMAGE.svg]\n"
    "Draws a recording of sonde record (either dialect) as an SVG image that any\n"
    "browser opens (default: FILE.svg): one panel per column, titled with its\n"
    "header, on a shared axis of clock time; binary channels and lights as steps.\n"
    "Each pixel column shows the least and the greatest value of the samples it\n"
    "covers, so that a long recording keeps every extreme. The image appears only\n"
    "once complete; a file with no rows, a single row, a column without a number\n"
    "or a field that is no number is refused (exit status 1).\n";

const char* aide_de(std::string_view commande) {
    if (commande == "info") return aide_info;
    if (commande == "record") return aide_record;
    if (commande == "watch") return aide_watch;
    if (commande == "lights") return aide_lights;
    return commande == "read" ? aide_read : aide_write;
}

}  // namespace sonde
