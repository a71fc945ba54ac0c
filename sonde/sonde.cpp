// sonde: the console host that shows the systemepc library and drives its
// entries, as a data-acquisition program would.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sonde/appels.h"
#include "sonde/bibliotheque.h"
#include "sonde/canaux.h"
#include "sonde/enregistrement.h"
#include "sonde/erreur.h"
#include "sonde/familles.h"
#include "sonde/graphique.h"
#include "sonde/systeme.h"
#include "sonde/textes.h"
#include "sonde/veille.h"
#include "table/catalogue.h"
#include "table/constantes.h"

namespace sonde {
namespace {

namespace cat = systemepc::catalogue;

constexpr const char* aide_generale =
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

constexpr const char* aide_info =
    "Usage: sonde info [--dll PATH] [then ...]\n"
    "Prints the title and the description, the lights as the system sees them,\n"
    "then for each kind of channel the channels found by asking for names with\n"
    "increasing numbers until the empty name, each with its current value. An\n"
    "input that still answers a value past the last name is shown as unnamed.\n";

constexpr const char* aide_entries =
    "Usage: sonde entries [--dll PATH]\n"
    "Lists the {entrees} entries with ordinal, convention and family, each marked\n"
    "present or missing in the DLL, and counts those present. Exits 1 when one\n"
    "is missing.\n";

// Holds {erreur_entiere}, {erreur_reelle} and {familles} for aide() to fill in; aide_de() hands it
// out for the read command.
constexpr const char* aide_read =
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
    "  C    register (or registre), std, c: which convention, when the family has\n"
    "       several (default: register, then std, then c)\n"
    "\n"
    "N is an integer from 0 to 65535 where the entry takes a 16-bit integer, any\n"
    "number where it takes a binary64 or a text (a text is passed as written).\n"
    "With --entry (names as sonde entries lists them) each ARGUMENT is read as\n"
    "the entry's kind; a text is passed as written, whatever it holds, and a\n"
    "dummy argument may be left out (0 is passed). Steps joined by 'then' run in\n"
    "one load of the DLL, so a value written can be read back:\n"
    "  sonde write sad 0 2.5 then read rsad 0 --family double\n";

constexpr const char* aide_write =
    "Usage: sonde write OP N VALUE [--family F] [--convention C] [--dll PATH] [then ...]\n"
    "       sonde write --entry NAME N VALUE [--dll PATH] [then ...]\n"
    "Calls the entry of family F (default base) that performs OP on channel N with\n"
    "VALUE, or the entry NAME, and prints the call and what the host receives,\n"
    "marked \"(error value)\" (exit status 3) when it equals the operation's error\n"
    "value.\n"
    "\n"
    "  OP   sa sad sb\n"
    "  F    {familles}\n"
    "  C    register (or registre), std, c\n"
    "\n"
    "Steps joined by 'then' (info, read, write, lights, then record or watch last)\n"
    "run in one load of the DLL, so that what is written can be read or recorded.\n";

constexpr const char* aide_lights =
    "Usage: sonde lights [--dll PATH] [then ...]\n"
    "For Caps Lock, Num Lock and Scroll Lock: whether the system sees the light\n"
    "on now (its toggle state, brought up to date first), and the value the DLL\n"
    "remembers for the binary output (rsb). They differ when the light was\n"
    "changed outside the DLL, or when the DLL's keystroke did not take.\n";

constexpr const char* aide_watch =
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

constexpr const char* aide_record =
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

// A help text with the table's count of entries, the error values, the family names and this system's library.
std::string aide(std::string_view texte) {
    // Works on a copy, because the help texts are constants that may be asked for again.
    std::string t(texte);
    const std::pair<std::string_view, std::string> champs[] = {
        {"{entrees}", nombre(std::uint64_t{cat::nombre_entrees})},
        {"{bibliotheque}", std::string(nom_bibliotheque)},
        {"{programme}", std::string(nom_programme)},
        {"{erreur_entiere}", nombre(std::uint64_t{systemepc::erreur_entiere})},
        {"{erreur_reelle}", nombre(systemepc::erreur_reelle)},
        {"{familles}", liste_familles(" ")}};
    // Each field is replaced wherever it occurs. The search resumes after the inserted value, not
    // at its start, so a value that happened to contain its own field could not make the loop
    // endless.
    for (const auto& [champ, valeur] : champs)
        for (auto i = t.find(champ); i != std::string::npos; i = t.find(champ, i + valeur.size()))
            t.replace(i, champ.size(), valeur);
    return t;
}

constexpr const char* aide_plot =
    "Usage: sonde plot FILE.csv [-o IMAGE.svg]\n"
    "Draws a recording of sonde record (either dialect) as an SVG image that any\n"
    "browser opens (default: FILE.svg): one panel per column, titled with its\n"
    "header, on a shared axis of clock time; binary channels and lights as steps.\n"
    "Each pixel column shows the least and the greatest value of the samples it\n"
    "covers, so that a long recording keeps every extreme. The image appears only\n"
    "once complete; a file with no rows, a single row, a column without a number\n"
    "or a field that is no number is refused (exit status 1).\n";

// A command's words: positional ones, and options with their values.
struct mots_commande {
    // In the order typed, without the command's own name: "read rsb 1 --family std" leaves "rsb"
    // and "1" here.
    std::vector<std::string> positionnels;
    // Keyed by the option with its dashes, such as "--dll". An option given twice keeps the last
    // value.
    std::map<std::string, std::string> options;
    // Commands test this right after analyser() returns, before they count arguments or load the
    // DLL, so help works on an otherwise incomplete line.
    bool aide = false;
};

// Splits words into positional ones and options, each option taking the word that follows it. It
// throws on an option that is not in `permises`, even when --help is also present. Only two
// leading dashes make an option, so a negative number such as -5 stays positional and can be given
// as a value.
mots_commande analyser(std::span<const std::string> mots, std::initializer_list<std::string_view> permises) {
    mots_commande m;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        const std::string& mot = mots[i];
        // Tested before the options because --help takes no value. A word already taken as an
        // option's value never gets here: "--dll -h" names a DLL "-h" and does not ask for help.
        if (mot == "--help" || mot == "-h") {
            m.aide = true;
        } else if (mot.starts_with("--")) {
            bool permise = false;
            for (const auto p : permises) permise = permise || p == mot;
            if (!permise) throw erreur_usage("unknown option " + mot);
            // An option at the end of the words has nothing after it, and without this test the
            // next line would read past the span.
            if (i + 1 == mots.size()) throw erreur_usage("option " + mot + " needs a value");
            // The increment inside the index consumes the value, so the loop does not see it again
            // as a word of its own.
            m.options[mot] = mots[++i];
        } else {
            m.positionnels.push_back(mot);
        }
    }
    return m;
}

// The default serves only when the option is absent. An option given with an empty value returns
// the empty text, which callers that care must tell apart with contains().
std::string option(const mots_commande& m, const std::string& nom, const std::string& defaut = {}) {
    const auto i = m.options.find(nom);
    return i == m.options.end() ? defaut : i->second;
}

// The path goes to refuser_dossier() before the library is opened.
std::string chemin_dll(const mots_commande& m) { return option(m, "--dll", bibliotheque_par_defaut()); }

// The library a path names: the path itself, or in a folder the library of
// this system it holds (a folder the loader would refuse with a vaguer reason).
std::string dans_dossier(const std::string& chemin) {
    if (!est_dossier(chemin)) return chemin;
    const std::string dedans = chemin + (chemin.ends_with('/') || chemin.ends_with('\\') ? "" : "/") +
                               std::string(nom_bibliotheque);
    if (est_fichier(dedans)) return dedans;
    throw erreur(depuis_ansi(chemin) + ": a folder without " + std::string(nom_bibliotheque) +
                 " (--dll takes the library's path or its folder's)");
}

// Writes by length, so the text need not end at a zero byte. The result is not looked at here;
// main() flushes standard output at the end and turns a failed flush into an exit status.
void sortir(const std::string& t) { std::fwrite(t.data(), 1, t.size(), stdout); }

// `permis` is a count, so positionnels[permis] is the first word too many, and that is the one the
// message quotes.
void refuser_positionnels(const mots_commande& m, std::size_t permis, std::string_view commande) {
    if (m.positionnels.size() > permis)
        throw erreur_usage("unexpected argument '" + m.positionnels[permis] + "' for " + std::string(commande));
}

// --- info, lights

void montrer_info(const bibliotheque& b) {
    // The title and the description are fetched like any channel, through the DLL's entries, and
    // called further down with no argument.
    const appel_base titre(b, "titre"), detail(b, "detail");
    const auto trouves = trouver_canaux(b);
    // The widest name over all kinds, not kind by kind, so that the values line up from one
    // section to the next.
    std::size_t l = 0;
    for (const auto& s : trouves)
        for (const auto& c : s.canaux) l = std::max(l, largeur(c.nom));
    // Asked once before the loop, so the three lights shown belong to the same moment.
    const auto v = voyants_systeme();
    std::string lumieres = "Lights as the system sees them:";
    for (std::uint16_t k = 0; k < std::size(noms_voyants); ++k)
        lumieres.append(k ? ", " : " ").append(noms_voyants[k]).append(" ").append(en_clair(voyant(v, k)));
    sortir(titre().afficher() + "\n" + detail().afficher() + "\nLibrary: " + b.chemin_complet() + "\n" + lumieres +
           "\n");
    // `lire` is called once more for each channel as its line is built, so the value printed is a
    // fresh one.
    for (const auto& [s, lire, canaux] : trouves) {
        sortir(std::string(1, '\n').append(s->titre).append(" (").append(s->nommer).append(", ").append(s->lire));
        sortir(")\n");
        if (canaux.empty()) sortir("  none\n");
        for (const auto& c : canaux) {
            const auto n = nombre(std::uint64_t{c.n});
            // Right-aligns the number on three characters: "7" gets two spaces, "12" one. The test
            // on the size is needed because the subtraction is unsigned: a five-digit channel
            // would otherwise ask for an enormous run of spaces.
            sortir("  " + std::string(n.size() < 3 ? 3 - n.size() : 0, ' ') + n + "  " + colonne(c.nom, l) + "  " +
                   lire(c.n).afficher() + "\n");
        }
    }
}

// Puts the two sources side by side: voyants_systeme() asks the system, rsb asks the DLL. Light k
// and binary output k share the same number, which is what makes the lines comparable.
void montrer_voyants(const bibliotheque& b) {
    const appel_base rsb(b, "rsb");
    const auto v = voyants_systeme();
    sortir("light        the system sees  the DLL remembers (rsb)\n");
    // The system's state was taken once above, while rsb is called anew for each light.
    for (std::uint16_t k = 0; k < std::size(noms_voyants); ++k)
        sortir(colonne(std::string(noms_voyants[k]), 11) + "  " + colonne(std::string(en_clair(voyant(v, k))), 15) +
               "  " + rsb(k).afficher() + "\n");
}

// --- entries

int entries(std::span<const std::string> mots) {
    const auto m = analyser(mots, {"--dll"});
    if (m.aide) return sortir(aide(aide_entries)), 0;
    refuser_positionnels(m, 0, "entries");
    const bibliotheque b(dans_dossier(chemin_dll(m)));
    sortir("ordinal  name               convention  family   in the DLL\n");
    std::size_t presentes = 0;
    for (const auto& e : cat::entrees) {
        const bool presente = b.chercher(e.nom) != nullptr;
        presentes += presente;
        const auto o = nombre(std::uint64_t(e.ordinal));
        sortir(std::string(7 - o.size(), ' ') + o + "  " + colonne(std::string(e.nom), 17) + "  " +
               colonne(std::string(nom_convention(e.convention)), 10) + "  " + colonne(std::string(famille_de(e)), 7) +
               "  " + (presente ? "present" : "MISSING") + "\n");
    }
    sortir(nombre(std::uint64_t{presentes}) + " of " + nombre(std::uint64_t{cat::nombre_entrees}) +
           " entries present\n");
    return presentes == cat::nombre_entrees ? 0 : 1;
}

// --- record, watch

std::optional<std::chrono::milliseconds> lire_duree(const mots_commande& m) {
    const std::string texte = option(m, "--duration");
    // No option means no limit. An empty value is a different case and goes on to be refused
    // below.
    if (texte.empty() && !m.options.contains("--duration")) return std::nullopt;
    double x = 0.0;
    // from_chars ignores the locale, so the decimal mark is a point everywhere. It stops at the
    // first character it cannot use, hence the test that `fin` reached the end: "10s" is refused.
    // It also accepts "inf" and "nan", which isfinite() rejects.
    const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), x);
    if (ec != std::errc() || fin != texte.data() + texte.size() || texte.empty() || !std::isfinite(x) || x <= 0 ||
        x > 1e9)
        throw erreur_usage("--duration '" + texte + "' is not a positive number of seconds");
    // 2.5 becomes 2500 ms. The limit of 1e9 seconds checked above keeps the product at 1e12 at
    // most, well within the range of llround's result.
    const auto ms = std::llround(x * 1000.0);
    // A positive number can still round to nothing: 0.0004 s is 0.4 ms and gives 0.
    if (ms < 1) throw erreur_usage("--duration '" + texte + "' is shorter than 1 ms");
    return std::chrono::milliseconds(ms);
}

// Milliseconds, bare or with the unit ms, or seconds with the unit s: 100, 100ms, 0.5s.
std::chrono::milliseconds lire_periode(const mots_commande& m, std::uint32_t defaut) {
    if (!m.options.contains("--period")) return std::chrono::milliseconds(defaut);
    const std::string texte = option(m, "--period");
    std::string_view nombre_lu = texte;
    double unite = 1.0;
    if (nombre_lu.ends_with("ms")) nombre_lu.remove_suffix(2);
    else if (nombre_lu.ends_with('s')) nombre_lu.remove_suffix(1), unite = 1000.0;
    double x = 0.0;
    const auto [fin, ec] = std::from_chars(nombre_lu.data(), nombre_lu.data() + nombre_lu.size(), x);
    // The product is off by less than 2e-8 ms up to 86400000 ms: a text of whole milliseconds passes
    // the test below, one a millionth of a millisecond or more away does not.
    const double ms = x * unite;
    if (ec != std::errc() || fin != nombre_lu.data() + nombre_lu.size() || nombre_lu.empty() ||
        nombre_lu.front() == '-' || !(ms >= 1 && ms <= 86400000) || std::abs(ms - std::round(ms)) > 1e-6)
        throw erreur_usage("--period '" + texte +
                           "' is not a whole number of milliseconds from 1 to 86400000 (such as 100, 100ms or 0.5s)");
    return std::chrono::milliseconds(std::llround(ms));
}

// record and watch, their words checked before the library is loaded: what
// they then do with it (nothing when only their help is asked for).
struct commande_preparee {
    mots_commande m;
    std::function<int(const bibliotheque&)> executer;
};

commande_preparee preparer_record(std::span<const std::string> mots) {
    // --decimal-comma is the one option without a value.
    std::vector<std::string> avec_valeur;
    bool virgule = false;
    for (const auto& mot : mots) {
        if (mot == "--decimal-comma") virgule = true;
        else avec_valeur.push_back(mot);
    }
    commande_preparee p{analyser(avec_valeur, {"--dll", "--period", "--duration", "--out", "--plot"}), {}};
    const auto& m = p.m;
    if (m.aide) return p;
    if (m.positionnels.empty()) throw erreur_usage("record: the channels are needed (see sonde record --help)");
    refuser_positionnels(m, 1, "record");
    if (!m.options.contains("--period")) throw erreur_usage("record: --period is needed");
    if (m.options.contains("--plot") && option(m, "--out").empty())
        throw erreur_usage("record: --plot needs --out FILE, the recording it draws");
    const consigne_enregistrement c{m.positionnels[0], lire_periode(m, 0), lire_duree(m), option(m, "--out"),
                                    virgule,           option(m, "--plot")};
    verifier_canaux(c.canaux);
    p.executer = [c](const bibliotheque& b) { return enregistrer(b, c) ? 130 : 0; };
    return p;
}

commande_preparee preparer_watch(std::span<const std::string> mots) {
    commande_preparee p{analyser(mots, {"--dll", "--period", "--duration"}), {}};
    if (p.m.aide) return p;
    refuser_positionnels(p.m, 0, "watch");
    const consigne_veille c{lire_periode(p.m, 250), lire_duree(p.m)};
    p.executer = [c](const bibliotheque& b) { return veiller(b, c); };
    return p;
}

// --- info, lights, read, write, joined by then, record or watch last

struct etape {
    // One of the four commands that can be chained, or "light", which no user can type as a
    // command: etape_canal() sets it for "read light:N".
    std::string commande;
    // Null for info, lights and light, which have no single entry to call. Otherwise it points
    // into the catalogue, which the step does not own.
    const entree* e = nullptr;  // read and write
    // One for each argument of the entry, dummies included, in the entry's order. A "light" step
    // has no entry but keeps the light's number in the first one.
    std::vector<argument_lu> arguments;
};

// The entry named by --entry, with its arguments read as its own kinds.
etape etape_entree(const std::string& commande, const mots_commande& m) {
    // The name already settles family and convention, so giving them as well is refused, not
    // silently ignored.
    for (const auto o : {"--family", "--convention"})
        if (m.options.contains(o)) throw erreur_usage(std::string(o) + " does not go with --entry");
    const std::string nom = option(m, "--entry");
    const entree* e = cat::chercher(nom);
    if (!e) throw erreur_usage("unknown entry '" + nom + "' (sonde entries lists them)");
    // True when the command and the entry disagree in either direction, so read cannot write by
    // mistake and write cannot pass for a read. The message names the command that fits.
    if (est_ecriture(e->operation) != (commande == "write"))
        throw erreur_usage(nom + (commande == "write" ? " does not write: use sonde read --entry " + nom
                                                      : " writes: use sonde write --entry " + nom));
    // Dummy arguments are counted so that they may be left out, and the kinds are gathered at the
    // same time for the error message, as ": first; second".
    int muets = 0;
    std::string attendus;
    for (int i = 0; i < e->nb_arguments; ++i) {
        muets += est_muet(e->arguments[i]);
        attendus.append(i ? "; " : ": ").append(systemepc::sortes::decrire(e->arguments[i]).en_clair);
    }
    std::erase(attendus, '*');
    const auto donnes = static_cast<int>(m.positionnels.size());
    // Either every argument is given or every one except the dummies; nothing in between. With
    // three arguments of which one is a dummy, 3 or 2 words are accepted, and 1 or 4 refused.
    if (donnes != e->nb_arguments && donnes != e->nb_arguments - muets)
        throw erreur_usage(nom + " takes " + nombre(std::uint64_t(e->nb_arguments)) + " argument" +
                           (e->nb_arguments == 1 ? "" : "s") + attendus);
    etape s{commande, e, {}};
    // Index of the next typed word. It falls behind `i` as soon as a dummy is filled in without
    // one.
    std::size_t suivant = 0;
    for (int i = 0; i < e->nb_arguments; ++i) {
        // A dummy gets a default argument only when the dummies were left out. When all the words
        // are there, the dummy takes its own word like the others, otherwise the following ones
        // would shift by one place.
        if (est_muet(e->arguments[i]) && donnes < e->nb_arguments) {
            s.arguments.emplace_back();
        } else {
            // The number in the label counts typed words, not places in the entry, so that it
            // matches what the user sees on the command line.
            s.arguments.push_back(lire_argument(e->arguments[i], m.positionnels[suivant],
                                                "argument " + nombre(std::uint64_t{suivant + 1}), true));
            ++suivant;
        }
    }
    return s;
}

// read KIND:N: the channel as record and watch name it, a light included.
etape etape_canal(const mots_commande& m) {
    refuser_positionnels(m, 1, "read");
    // A channel written KIND:N is read through the base family, so a family or a convention would
    // have no effect and is refused.
    for (const auto o : {"--family", "--convention"})
        if (m.options.contains(o)) throw erreur_usage(std::string(o) + " does not go with a channel KIND:N");
    const auto d = lire_designation(m.positionnels[0]);
    etape s{"read", nullptr, {}};
    // A designation without a kind is a light. It is asked of the system and not of the DLL, hence
    // no entry and a command of its own.
    if (!d.sorte) s.commande = "light";
    else s.e = &choisir_entree("base", d.sorte->lire);
    // Appends a default argument and sets its integer in one go. This is enough for both cases:
    // the channel number for an entry, the light number for a light.
    s.arguments.emplace_back().entier = d.n;
    return s;
}

// Turns one command and its words into a step without touching the DLL, so that every usage error
// of a chain comes out before anything is loaded or called.
etape preparer_etape(const std::string& commande, const mots_commande& m) {
    if (commande == "info" || commande == "lights") {
        refuser_positionnels(m, 0, commande);
        return {commande, nullptr, {}};
    }
    // Comes before the test for KIND:N, because after --entry the first positional word is an
    // argument of the entry and not an operation or a channel.
    if (m.options.contains("--entry")) return etape_entree(commande, m);
    if (commande == "read" && !m.positionnels.empty() && sorte_de(m.positionnels[0])) return etape_canal(m);
    const bool ecrire = commande == "write";
    if (m.positionnels.empty())
        throw erreur_usage(commande + ": an operation is needed (see sonde " + commande + " --help)");
    const std::string& op = m.positionnels[0];
    if (!est_operation(op)) throw operation_inconnue(op);
    // The same check as for --entry, made on the operation: "read sad" and "write rsad" are both
    // refused with the command to use.
    if (est_ecriture(op) != ecrire)
        throw erreur_usage(
            op + (ecrire ? " is not written but read: use sonde read" : " writes: use sonde write " + op + " N VALUE"));
    // Words expected after the operation: none for one without a channel such as titre, two for a
    // write (channel and value), one for any other read.
    const std::size_t attendus = sans_canal(op) ? 0 : ecrire ? 2 : 1;
    // The list is known not to be empty here, so the unsigned subtraction cannot wrap.
    if (m.positionnels.size() - 1 < attendus)
        throw erreur_usage(op + (ecrire ? " needs a channel and a value" : " needs a channel"));
    // One more than `attendus`, since the operation itself is the first positional word. "write
    // sad 0 2.5" has three words for two expected.
    refuser_positionnels(m, attendus + 1, op);
    // Without --convention an empty text is passed, which leaves the choice among the family's
    // conventions to choisir_entree().
    const auto& e = choisir_entree(option(m, "--family", "base"), op, option(m, "--convention"));
    etape s{commande, &e, {}};
    // Starts at 1 to step over the operation.
    std::size_t suivant = 1;
    for (int i = 0; i < e.nb_arguments; ++i) {
        // Dummies are always filled in here and have no word on the command line, unlike in
        // etape_entree(), where they may be typed.
        if (est_muet(e.arguments[i])) s.arguments.emplace_back();
        else {
            s.arguments.push_back(
                lire_argument(e.arguments[i], m.positionnels[suivant], suivant == 1 ? "channel" : "value"));
            ++suivant;
        }
    }
    return s;
}

constexpr std::string_view commandes_enchainees[] = {"info", "lights", "read", "write"};
// They run until they end, so they come last.
constexpr std::string_view commandes_finales[] = {"record", "watch"};
constexpr const char* suites_permises = "info, lights, read, write, record or watch";

bool enchainable(std::string_view commande) {
    for (const auto c : commandes_enchainees)
        if (c == commande) return true;
    return false;
}

const char* aide_de(std::string_view commande) {
    if (commande == "info") return aide_info;
    if (commande == "record") return aide_record;
    if (commande == "watch") return aide_watch;
    if (commande == "lights") return aide_lights;
    return commande == "read" ? aide_read : aide_write;
}

int enchainer(std::span<const std::string> mots) {
    // Steps joined by "then", checked whole before the DLL is loaded.
    std::vector<etape> etapes;
    std::function<int(const bibliotheque&)> derniere;  // record or watch
    std::optional<std::string> dll;
    std::size_t debut = 0;
    while (true) {
        std::size_t fin = debut + 1;
        while (fin < mots.size() && mots[fin] != "then") ++fin;
        const std::string& commande = mots[debut];
        const bool finale = std::find(std::begin(commandes_finales), std::end(commandes_finales), commande) !=
                            std::end(commandes_finales);
        if (!enchainable(commande) && !finale)
            throw erreur_usage(std::string("'then' must be followed by ") + suites_permises + ", not '" + commande +
                               "'");
        if (finale && fin != mots.size())
            throw erreur_usage(commande + " runs to its end: it comes last in steps joined by 'then'");
        const auto arguments = mots.subspan(debut + 1, fin - debut - 1);
        mots_commande m;
        if (finale) {
            auto p = commande == "record" ? preparer_record(arguments) : preparer_watch(arguments);
            m = std::move(p.m);
            derniere = std::move(p.executer);
        } else {
            const bool appel = commande == "read" || commande == "write";
            m = analyser(arguments,
                         appel ? std::initializer_list<std::string_view>{"--dll", "--family", "--convention", "--entry"}
                               : std::initializer_list<std::string_view>{"--dll"});
        }
        if (m.aide) return sortir(aide(aide_de(commande))), 0;
        if (!finale) etapes.push_back(preparer_etape(commande, m));
        if (m.options.contains("--dll")) {
            if (dll && *dll != option(m, "--dll"))
                throw erreur_usage("steps joined by 'then' share one DLL: --dll " + option(m, "--dll") +
                                   " after --dll " + *dll);
            dll = option(m, "--dll");
        }
        if (fin == mots.size()) break;
        if (fin + 1 == mots.size()) throw erreur_usage(std::string("'then' must be followed by ") + suites_permises);
        debut = fin + 1;
    }
    const bibliotheque b(dans_dossier(dll.value_or(bibliotheque_par_defaut())));
    std::vector<adresse_entree> fonctions;
    for (const auto& s : etapes) fonctions.push_back(s.e ? b.exiger(s.e->nom) : nullptr);
    bool erreur_rendue = false;
    for (std::size_t i = 0; i < etapes.size(); ++i) {
        const etape& s = etapes[i];
        if (s.commande == "info") {
            montrer_info(b);
        } else if (s.commande == "lights") {
            montrer_voyants(b);
        } else if (s.commande == "light") {
            const auto n = static_cast<std::uint16_t>(s.arguments[0].entier);
            sortir("light:" + nombre(std::uint64_t{n}) + " (" + std::string(noms_voyants[n]) +
                   ") = " + std::string(en_clair(voyant(voyants_systeme(), n))) + "\n");
        } else {
            const auto r = appeler(*s.e, fonctions[i], s.arguments);
            const bool texte = r.type == resultat::sorte::texte;
            sortir(appel_en_clair(*s.e, s.arguments) + " = " + (texte ? "\"" : "") + r.afficher() +
                   (texte ? "\"" : "") + (r.valeur_erreur ? "  (error value)" : "") + "\n");
            erreur_rendue = erreur_rendue || r.valeur_erreur;
        }
    }
    if (derniere) {
        if (std::fflush(stdout) != 0) throw erreur("standard output: write failed");
        const int statut = derniere(b);
        if (statut != 0) return statut;
    }
    return erreur_rendue ? 3 : 0;
}

int plot(std::span<const std::string> mots) {
    // A copy, so that -o can be rewritten as --out. Left alone, analyser() would take it for a
    // positional word because it has a single dash.
    std::vector<std::string> mots_plot(mots.begin(), mots.end());
    for (auto& mot : mots_plot)
        if (mot == "-o") mot = "--out";
    const auto m = analyser(mots_plot, {"--out"});
    if (m.aide) return sortir(aide_plot), 0;
    if (m.positionnels.empty()) throw erreur_usage("plot: the CSV file is needed (see sonde plot --help)");
    refuser_positionnels(m, 1, "plot");
    const std::string& csv = m.positionnels[0];
    // The default name is derived from the CSV's, so the image lands beside the recording.
    tracer(csv, option(m, "--out", graphique_par_defaut(csv)));
    return 0;
}

int executer(std::span<const std::string> mots) {
    if (mots.empty() || mots[0].starts_with("-")) {
        if (!mots.empty() && (mots[0] == "--help" || mots[0] == "-h")) return sortir(aide(aide_generale)), 0;
        if (!mots.empty() && mots[0] == "--version") return sortir("sonde " VERSION_SYSTEMEPC "\n"), 0;
        std::vector<std::string> info{"info"};
        info.insert(info.end(), mots.begin(), mots.end());
        return enchainer(info);
    }
    const std::string& commande = mots[0];
    if (enchainable(commande) || commande == "record" || commande == "watch") return enchainer(mots);
    using commande_seule = int (*)(std::span<const std::string>);
    constexpr std::pair<std::string_view, commande_seule> seules[] = {{"entries", entries}, {"plot", plot}};
    for (const auto& [nom, executer_commande] : seules)
        if (commande == nom) return executer_commande(mots.subspan(1));
    if (commande == "help") return sortir(aide(aide_generale)), 0;
    std::string connues;
    for (const auto c : commandes_enchainees) connues.append(c).append(", ");
    for (const auto c : commandes_finales) connues.append(c).append(", ");
    for (const auto& s : seules) connues.append(s.first).append(", ");
    throw erreur_usage("unknown command '" + commande + "' (" + connues + "help)");
}

}  // namespace
}  // namespace sonde

int main(int argc, char** argv) {
    // Comes before any output, including the error messages below.
    sonde::preparer_sorties();
    // Skips the program's name, so the first word is the command.
    const std::vector<std::string> mots(argv + 1, argv + argc);
    // Set only by the call below; each handler returns by itself, so it is never read without a
    // value.
    int statut;
    try {
        statut = sonde::executer(mots);
    } catch (const sonde::erreur_usage& e) {
        // Handled ahead of the general case so that a mistake on the command line gives 2 and not
        // 1.
        std::fprintf(stderr, "sonde: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        // A reader that stops reading (head) ends a command that writes on: quietly.
        if (sonde::sortie_fermee()) return 0;
        std::fprintf(stderr, "sonde: %s\n", e.what());
        return 1;
    }
    // Rows may still sit in the buffer, so a full disk can show up only here. Without this check
    // the command would report success for output that was lost. When the reader of a pipe has
    // merely gone, the command's own status is kept.
    if (std::fflush(stdout) != 0) {
        if (sonde::sortie_fermee()) return statut;
        std::fprintf(stderr, "sonde: standard output: write failed\n");
        return 1;
    }
    return statut;
}
