// The help texts of sonde (sonde/aide.h).
#include "sonde/aide.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "sonde/bibliotheque.h"
#include "sonde/choix_entree.h"
#include "sonde/commandes.h"
#include "sonde/textes.h"
#include "table/catalogue.h"
#include "table/constantes.h"

namespace sonde {

namespace cat = systemepc::table::catalogue;

const char* const aide_generale =
    "Usage: sonde [COMMAND] [OPTIONS]\n"
    "Shows and drives the systemepc library as a host program does.\n"
    "\n"
    "Commands:\n"
    "{commandes}"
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
    "{statuts}";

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
    "them and the lights as the system sees them, redrawn every P (default\n"
    "250 ms), each analog input with its last minute drawn beside it. P is\n"
    "{periode}.\n"
    "The outputs are this run's: 0 until written by a key, or by steps before it\n"
    "(sonde write sad 0 2.5 then watch).\n"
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
    "or until Ctrl-C without --duration, and writes CSV. P is\n"
    "{periode}:\n"
    "a whole number of milliseconds, at least 1.\n"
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
    "it is: {virgule}.\n"
    "Import a plain file with ',' between fields and a decimal point (an English\n"
    "language setting), a --decimal-comma one with ';' and a decimal comma (a\n"
    "French one): with the other language, decimals come in as text, or a comma\n"
    "and three digits as a thousands separator (2,125 as 2125).\n"
    "--plot draws the recording (sonde plot) when it ends; it needs --out.\n"
    "FILE appears only once complete; without --out the rows go to standard output.\n"
    "Progress is shown on standard error when it is a terminal and the rows go\n"
    "elsewhere.\n";

namespace {

// Texte with the count of entries, the error values, the family names, this
// system's library and the shared phrases in place of their fields.
std::string remplir(std::string_view texte) {
    std::string t(texte);
    const std::pair<std::string_view, std::string> champs[] = {
        {"{entrees}", nombre(std::uint64_t{cat::nombre_entrees})},
        {"{bibliotheque}", std::string(nom_bibliotheque)},
        {"{programme}", std::string(nom_programme)},
        {"{erreur_entiere}", nombre(std::uint64_t{systemepc::table::erreur_entiere})},
        {"{erreur_reelle}", nombre(systemepc::table::erreur_reelle)},
        {"{familles}", liste_familles(" ")},
        {"{conventions}", liste_conventions()},
        {"{periode}", std::string(aide_periode)},
        {"{virgule}", std::string(aide_virgule)}};
    for (const auto& [champ, valeur] : champs)
        for (auto i = t.find(champ); i != std::string::npos; i = t.find(champ, i + valeur.size()))
            t.replace(i, champ.size(), valeur);
    return t;
}

// The words of texte in lines of at most 79 columns, the first after debut,
// the next ones indented as far.
std::string plier(std::string debut, std::string_view texte) {
    const std::size_t marge = debut.size();
    std::string s, ligne = std::move(debut);
    std::size_t i = 0;
    while (i < texte.size()) {
        const std::size_t j = std::min(texte.find(' ', i), texte.size());
        const std::string_view mot = texte.substr(i, j - i);
        if (ligne.size() > marge && ligne.size() + 1 + mot.size() > 79) {
            s += ligne + "\n";
            ligne.assign(marge, ' ');
        } else if (ligne.size() > marge) {
            ligne += ' ';
        }
        ligne += mot;
        i = j + 1;
    }
    return s + ligne + "\n";
}

std::string liste_commandes() {
    std::string s;
    for (const auto& c : commandes) {
        std::string debut = "  " + std::string(c.nom);
        debut.resize(12, ' ');
        s += plier(std::move(debut), remplir(c.resume));
    }
    return s;
}

std::string liste_statuts() {
    std::string s;
    for (std::size_t i = 0; i < std::size(statuts_aide);) {
        const int code = statuts_aide[i].code;
        std::string raisons;
        for (; i < std::size(statuts_aide) && statuts_aide[i].code == code; ++i) {
            raisons += (raisons.empty() ? "" : ", ") + remplir(statuts_aide[i].raison);
            if (!statuts_aide[i].commandes.empty()) {
                std::string commandes(statuts_aide[i].commandes);
                for (auto k = commandes.find(' '); k != std::string::npos; k = commandes.find(' ', k + 2))
                    commandes.replace(k, 1, ", ");
                raisons += " (" + commandes + ")";
            }
        }
        std::string debut = "  " + std::to_string(code);
        debut.resize(7, ' ');
        s += plier(std::move(debut), raisons);
    }
    return s;
}

}  // namespace

std::string aide(std::string_view texte) {
    std::string t(texte);
    const std::pair<std::string_view, std::string> listes[] = {{"{commandes}", liste_commandes()},
                                                               {"{statuts}", liste_statuts()}};
    for (const auto& [champ, valeur] : listes)
        if (const auto i = t.find(champ); i != std::string::npos) t.replace(i, champ.size(), valeur);
    return remplir(t);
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
