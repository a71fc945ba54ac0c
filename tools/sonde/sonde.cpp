// sonde: the console host that shows a DLL of this interface and drives its
// entries, as a data-acquisition program would.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "entries/catalogue.h"
#include "tools/sonde/appels.h"
#include "tools/sonde/bibliotheque.h"
#include "tools/sonde/enregistrement.h"
#include "tools/sonde/erreur.h"
#include "tools/sonde/familles.h"
#include "tools/sonde/textes.h"

namespace sonde {
namespace {

namespace cat = systemepc::catalogue;

// The number of entries is written out by hand here and in aide_entries, while the entries command
// prints cat::nombre_entrees; a change to the catalogue means editing both texts.
constexpr const char* aide_generale =
    "Usage: sonde [COMMAND] [OPTIONS]\n"
    "Shows and drives a DLL of the systemepc interface as a host program does.\n"
    "\n"
    "Commands:\n"
    "  info      title, description and every channel with its value (the default)\n"
    "  entries   the 111 entries, each marked present or missing in the DLL\n"
    "  read      read a channel, a name, the title or the description through one family\n"
    "  write     write an output channel through one family\n"
    "  record    sample inputs on a period into CSV\n"
    "\n"
    "Every command takes --dll PATH (default: systemepc.dll beside sonde.exe)\n"
    "and --help. Texts are shown in UTF-8.\n";

constexpr const char* aide_info =
    "Usage: sonde info [--dll PATH]\n"
    "Prints the title and the description, then for each kind of channel the\n"
    "channels found by asking for names with increasing numbers until the empty\n"
    "name, each with its current value. An input that still answers a value past\n"
    "the last name is shown as unnamed.\n";

constexpr const char* aide_entries =
    "Usage: sonde entries [--dll PATH]\n"
    "Lists the 111 entries with ordinal, convention and family, each marked\n"
    "present or missing in the DLL, and counts those present.\n";

// The default order of conventions promised here is the one rang_convention gives in
// choisir_entree; the two must change together.
constexpr const char* aide_read =
    "Usage: sonde read OP [N] [--family F] [--convention C] [--dll PATH] [then ...]\n"
    "Calls the entry of family F (default base) that performs OP on channel N and\n"
    "prints what the host receives: the number (shortest text that reads back to\n"
    "the same binary64 or binary32), the 23-character text, or the name.\n"
    "\n"
    "  OP   ea ead rsa rsad eb rsb nea nead nsa nsad neb nsb, or titre detail (no N)\n"
    "  F    base std c double single pointer text\n"
    "  C    register std c: which convention, when the family has several\n"
    "       (default: register, then std, then c)\n"
    "\n"
    "N is an integer from 0 to 65535 where the entry takes a 16-bit integer, any\n"
    "number where it takes a binary64 or a text (a text is passed as written).\n"
    "Steps joined by 'then' run in one load of the DLL, so a value written can be\n"
    "read back:  sonde write sad 0 2.5 then read rsad 0 --family double\n";

constexpr const char* aide_write =
    "Usage: sonde write OP N VALUE [--family F] [--convention C] [--dll PATH] [then ...]\n"
    "Calls the entry of family F (default base) that performs OP on channel N with\n"
    "VALUE and prints what the host receives.\n"
    "\n"
    "  OP   sa sad sb\n"
    "  F    base std c double single pointer text\n"
    "  C    register std c\n"
    "\n"
    "Steps joined by 'then' (read or write) run in one load of the DLL.\n";

constexpr const char* aide_record =
    "Usage: sonde record CHANNELS --period MS --duration S [--out FILE] [--dll PATH]\n"
    "Samples the inputs CHANNELS (KIND:N joined by commas, KIND ea, ead or eb,\n"
    "e.g. ead:0,ead:1,ea:2,eb:1) every MS milliseconds for S seconds and writes\n"
    "CSV: a header with the channel names, then one row per sample starting with\n"
    "its local time (ISO 8601 with milliseconds). Samples keep to the period\n"
    "without drift. Ctrl-C stops early and keeps every full row.\n"
    "FILE appears only once complete; without --out the rows go to standard output.\n"
    "A progress bar is shown on standard error when it is a terminal.\n";

// A command's words: positional ones, and options with their values.
struct mots_commande {
    // In the order typed, without the command word; for read and write the first is the operation.
    std::vector<std::string> positionnels;
    // Keyed by the full option word, dashes included, as option() looks it up.
    std::map<std::string, std::string> options;
    bool aide = false;
};

// Every option except help takes the next word as its value, whatever that word looks like; the
// form --dll=PATH is refused as unknown. A word with a single dash is positional unless it is -h,
// which lets a negative value through, as in "write sad 0 -2.5". Help does not end the scan, so a
// bad option after it is still an error.
mots_commande analyser(std::span<const std::string> mots, std::initializer_list<std::string_view> permises) {
    mots_commande m;
    for (std::size_t i = 0; i < mots.size(); ++i) {
        const std::string& mot = mots[i];
        if (mot == "--help" || mot == "-h") {
            m.aide = true;
        } else if (mot.starts_with("--")) {
            bool permise = false;
            for (const auto p : permises) permise = permise || p == mot;
            if (!permise) throw erreur_usage("unknown option " + mot);
            if (i + 1 == mots.size()) throw erreur_usage("option " + mot + " needs a value");
            // Assignment and not insertion: when an option is repeated, the last value holds.
            m.options[mot] = mots[++i];
        } else {
            m.positionnels.push_back(mot);
        }
    }
    return m;
}

std::string option(const mots_commande& m, const std::string& nom, const std::string& defaut = {}) {
    const auto i = m.options.find(nom);
    return i == m.options.end() ? defaut : i->second;
}

std::string chemin_dll(const mots_commande& m) { return option(m, "--dll", bibliotheque_par_defaut()); }

void sortir(const std::string& t) { std::fwrite(t.data(), 1, t.size(), stdout); }

// permis is the number of positional words allowed, and therefore also the index of the first one
// too many, which the message quotes.
void refuser_positionnels(const mots_commande& m, std::size_t permis, std::string_view commande) {
    if (m.positionnels.size() > permis)
        throw erreur_usage("unexpected argument '" + m.positionnels[permis] + "' for " + std::string(commande));
}

// Pads by largeur and not by byte count, because an accented letter takes several bytes in UTF-8
// and would misalign the table. A text already wider than the column is left whole.
std::string colonne(const std::string& t, std::size_t l) {
    const auto n = largeur(t);
    return t + std::string(n < l ? l - n : 0, ' ');
}

// --- info

struct sorte_canal {
    std::string_view titre, nommer, lire;
    bool entree;  // inputs may answer a value past their last name
};

// The row index k ties this table to appels and lignes in info, and the order of rows is the order
// of printing. Output channels are read back through their rsa, rsad and rsb operations, so
// showing them writes nothing.
constexpr sorte_canal sortes_canal[] = {
    {"Analog inputs, integer", "nea", "ea", true},    {"Analog inputs, real", "nead", "ead", true},
    {"Analog output, integer", "nsa", "rsa", false},  {"Analog output, real", "nsad", "rsad", false},
    {"Binary inputs", "neb", "eb", true},              {"Binary outputs", "nsb", "rsb", false},
};

// Works in three stages: look up every entry, scan the channels into memory, then print. The
// column width depends on the longest name of all kinds, so no channel line can be printed before
// the scan ends; a failure during the scan also leaves standard output empty.
int info(std::span<const std::string> mots) {
    const auto m = analyser(mots, {"--dll"});
    if (m.aide) return sortir(aide_info), 0;
    refuser_positionnels(m, 0, "info");
    const bibliotheque b(chemin_dll(m));
    struct appel {
        // Points into the catalogue, as appeler requires, while f is an address inside b; an appel
        // is valid as long as b is.
        const entree* e;
        adresse_entree f;
        // Base entries take the channel, when they take anything, as a 16-bit integer.
        resultat operator()(std::uint16_t n) const {
            std::vector<argument_lu> a;
            if (e->nb_arguments == 1) a.emplace_back().entier = n;
            return appeler(*e, f, a);
        }
    };
    // exiger throws if the DLL lacks the entry, which ends the command before any call is made.
    const auto preparer = [&](std::string_view op) {
        const auto& e = choisir_entree("base", op);
        return appel{&e, b.exiger(e.nom)};
    };
    // Every entry is looked up before anything is printed.
    const auto titre = preparer("titre"), detail = preparer("detail");
    std::vector<std::pair<appel, appel>> appels;
    for (const auto& s : sortes_canal) appels.emplace_back(preparer(s.nommer), preparer(s.lire));

    struct ligne {
        std::uint16_t n;
        std::string nom, valeur;
    };
    std::vector<std::vector<ligne>> lignes(std::size(sortes_canal));
    std::size_t l = 0;
    for (std::size_t k = 0; k < std::size(sortes_canal); ++k) {
        const auto& [nommer, lire] = appels[k];
        // 32 bits wide so that the test can fail after 65535; a 16-bit counter would wrap to 0 and
        // loop forever.
        for (std::uint32_t n = 0; n <= 0xFFFF; ++n) {
            const auto nom = nommer(static_cast<std::uint16_t>(n));
            const auto valeur = lire(static_cast<std::uint16_t>(n));
            // An output list ends at the first empty name; an input list goes on while values
            // still come. With names for 0 and 1, a value but no name at 2, and neither at 3, an
            // input kind shows 0, 1 and "(no name)" for 2, then stops.
            if (nom.est_sentinelle() && (!sortes_canal[k].entree || valeur.est_sentinelle())) break;
            lignes[k].push_back({static_cast<std::uint16_t>(n), nom.est_sentinelle() ? "(no name)" : nom.afficher(),
                                 valeur.afficher()});
            l = std::max(l, largeur(lignes[k].back().nom));
        }
    }
    // The 0 is a placeholder: the call operator drops it when the entry takes no argument.
    sortir(titre(0).afficher() + "\n" + detail(0).afficher() + "\nLibrary: " + b.chemin_complet() + "\n");
    for (std::size_t k = 0; k < std::size(sortes_canal); ++k) {
        const auto& s = sortes_canal[k];
        sortir(std::string(1, '\n').append(s.titre).append(" (").append(s.nommer).append(", ").append(s.lire));
        sortir(")\n");
        if (lignes[k].empty()) sortir("  none\n");
        for (const auto& li : lignes[k]) {
            const auto n = nombre(std::uint64_t{li.n});
            // Right-aligns the number on three places: "7" gets two spaces, and "1200" gets none.
            // The comparison comes first because the unsigned subtraction would otherwise wrap.
            sortir("  " + std::string(n.size() < 3 ? 3 - n.size() : 0, ' ') + n + "  " + colonne(li.nom, l) + "  " +
                   li.valeur + "\n");
        }
    }
    return 0;
}

// --- entries

int entries(std::span<const std::string> mots) {
    const auto m = analyser(mots, {"--dll"});
    if (m.aide) return sortir(aide_entries), 0;
    refuser_positionnels(m, 0, "entries");
    const bibliotheque b(chemin_dll(m));
    sortir("ordinal  name               convention  family   in the DLL\n");
    std::size_t presentes = 0;
    for (const auto& e : cat::entrees) {
        // chercher and not exiger: an absent entry is a line of the report here, not an error, and
        // the command still returns 0.
        const bool presente = b.chercher(e.nom) != nullptr;
        presentes += presente;
        const auto o = nombre(std::uint64_t(e.ordinal));
        // The widths 17, 10 and 7 follow the header line above. The ordinal must fit in seven
        // digits, as the unsigned subtraction has no guard.
        sortir(std::string(7 - o.size(), ' ') + o + "  " + colonne(std::string(e.nom), 17) + "  " +
               colonne(std::string(nom_convention(e.convention)), 10) + "  " +
               colonne(std::string(famille_de(e)), 7) + "  " + (presente ? "present" : "MISSING") + "\n");
    }
    sortir(nombre(std::uint64_t{presentes}) + " of " + nombre(std::uint64_t{cat::nombre_entrees}) +
           " entries present\n");
    return 0;
}

// --- read, write

struct etape {
    // One step of a read or write chain, fully parsed but not yet tied to a DLL: e is a catalogue
    // element, and arguments holds one item per argument of that entry, dummies included.
    const entree* e;
    std::vector<argument_lu> arguments;
};

// Works from the catalogue alone, so that a mistyped step is refused before a DLL is loaded. The
// checks run from the general to the particular: operation known, right command for it, number of
// words, then family and convention, and finally the values themselves.
etape preparer_etape(const std::string& commande, const mots_commande& m) {
    const bool ecrire = commande == "write";
    if (m.positionnels.empty())
        throw erreur_usage(commande + ": an operation is needed (see sonde " + commande + " --help)");
    const std::string& op = m.positionnels[0];
    if (!est_operation(op)) throw erreur_usage("unknown operation '" + op + "'");
    if (est_ecriture(op) != ecrire)
        throw erreur_usage(
            op + (ecrire ? " is not written but read: use sonde read" : " writes: use sonde write " + op + " N VALUE"));
    // Counts the words the user must give after the operation, which depends on the operation and
    // not on the family; "write sad 0 2.5" has three positional words and expects 2 after "sad".
    const std::size_t attendus = sans_canal(op) ? 0 : ecrire ? 2 : 1;
    if (m.positionnels.size() - 1 < attendus)
        throw erreur_usage(op + (ecrire ? " needs a channel and a value" : " needs a channel"));
    // One more than attendus, because the operation is itself a positional word.
    refuser_positionnels(m, attendus + 1, op);
    const auto& e = choisir_entree(option(m, "--family", "base"), op, option(m, "--convention"));
    etape s{&e, {}};
    // Index of the next typed word; 0 is the operation. It moves only when a word is used, so
    // dummy arguments do not shift the others: for an entry taking a channel and a dummy, word 1
    // fills the channel and the dummy gets a default argument_lu.
    std::size_t suivant = 1;
    for (int i = 0; i < e.nb_arguments; ++i) {
        const auto sorte = e.arguments[i];
        if (sorte == systemepc::sortes::argument::muet || sorte == systemepc::sortes::argument::muet_reel)
            s.arguments.emplace_back();
        else {
            // The role named in an error relies on the channel coming before the value in the
            // entry's arguments.
            s.arguments.push_back(lire_argument(sorte, m.positionnels[suivant], suivant == 1 ? "channel" : "value"));
            ++suivant;
        }
    }
    return s;
}

int lire_ecrire(std::span<const std::string> mots) {
    // Steps joined by "then", checked whole before the DLL is loaded.
    std::vector<etape> etapes;
    // Shared by the whole chain: passing the previous value as the default carries it from step to
    // step, so --dll may stand in any step and the last one given wins.
    std::string dll;
    std::size_t debut = 0;
    while (true) {
        // debut is the command word and fin the next "then" or the end. For "write sad 0 2.5 then
        // read rsad 0", the first turn has debut 0 and fin 4 and analyses words 1 to 3; the second
        // has debut 5 and fin 8, the end.
        std::size_t fin = debut + 1;
        while (fin < mots.size() && mots[fin] != "then") ++fin;
        const std::string& commande = mots[debut];
        if (commande != "read" && commande != "write")
            throw erreur_usage("'then' must be followed by read or write, not '" + commande + "'");
        const auto m = analyser(mots.subspan(debut + 1, fin - debut - 1), {"--dll", "--family", "--convention"});
        // Help in a step ends the command here without loading anything, though the steps before
        // it have already been checked.
        if (m.aide) return sortir(commande == "read" ? aide_read : aide_write), 0;
        etapes.push_back(preparer_etape(commande, m));
        dll = option(m, "--dll", dll);
        if (fin == mots.size()) break;
        // Refused here because the next turn reads mots[debut] without a bounds check.
        if (fin + 1 == mots.size()) throw erreur_usage("'then' must be followed by read or write");
        debut = fin + 1;
    }
    const bibliotheque b(dll.empty() ? bibliotheque_par_defaut() : dll);
    // Every address is resolved before the first call, so a missing entry in a later step cannot
    // leave an earlier write already done.
    std::vector<adresse_entree> fonctions;
    for (const auto& s : etapes) fonctions.push_back(b.exiger(s.e->nom));
    // Steps run in the order typed against the same loaded module, which is what lets a read see
    // the value just written.
    for (std::size_t i = 0; i < etapes.size(); ++i)
        sortir(appeler(*etapes[i].e, fonctions[i], etapes[i].arguments).afficher() + "\n");
    return 0;
}

// --- record

std::chrono::milliseconds lire_duree(const std::string& texte, std::string_view option, double echelle) {
    double x = 0.0;
    const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), x);
    // from_chars also accepts "inf" and "nan", hence the isfinite test. The upper limit of 1e12 ms
    // keeps the rounding below well inside a 64-bit integer.
    if (ec != std::errc() || fin != texte.data() + texte.size() || texte.empty() || !std::isfinite(x) || x <= 0 ||
        x * echelle > 1e12)
        throw erreur_usage(std::string(option) + " '" + texte + "' is not a positive number");
    // Rounds to the nearest millisecond, halves upward: a period of 0.5 becomes 1 and is kept,
    // while 0.4 becomes 0 and is refused.
    const auto ms = std::llround(x * echelle);
    if (ms < 1) throw erreur_usage(std::string(option) + " '" + texte + "' is shorter than 1 ms");
    return std::chrono::milliseconds(ms);
}

int record(std::span<const std::string> mots) {
    const auto m = analyser(mots, {"--dll", "--period", "--duration", "--out"});
    if (m.aide) return sortir(aide_record), 0;
    if (m.positionnels.empty()) throw erreur_usage("record: the channels are needed (see sonde record --help)");
    refuser_positionnels(m, 1, "record");
    for (const auto o : {"--period", "--duration"})
        if (!m.options.contains(o)) throw erreur_usage(std::string("record: ") + o + " is needed");
    // The values follow the order of the structure's members. Without --out the last one is an
    // empty string, which enregistrer takes as standard output.
    const consigne_enregistrement c{m.positionnels[0], lire_duree(option(m, "--period"), "--period", 1.0),
                                    lire_duree(option(m, "--duration"), "--duration", 1000.0), option(m, "--out")};
    const bibliotheque b(chemin_dll(m));
    // The result, true after Ctrl-C, is not used: a recording stopped early also ends with status
    // 0.
    enregistrer(b, c);
    return 0;
}

int executer(std::span<const std::string> mots) {
    // With no command word the whole line goes to info, so "sonde --dll PATH" works like "sonde
    // info --dll PATH". The test for empty words must come first, since it guards mots[0].
    if (mots.empty() || mots[0].starts_with("-")) {
        if (!mots.empty() && (mots[0] == "--help" || mots[0] == "-h")) return sortir(aide_generale), 0;
        return info(mots);
    }
    const std::string& commande = mots[0];
    if (commande == "info") return info(mots.subspan(1));
    if (commande == "entries") return entries(mots.subspan(1));
    // Gets the command word too, unlike the other commands, because the loop in lire_ecrire reads
    // one at the start of every step.
    if (commande == "read" || commande == "write") return lire_ecrire(mots);
    if (commande == "record") return record(mots.subspan(1));
    if (commande == "help") return sortir(aide_generale), 0;
    throw erreur_usage("unknown command '" + commande + "' (see sonde --help)");
}

}  // namespace
}  // namespace sonde

int main(int argc, char** argv) {
    // UTF-8 bytes out, unchanged: no CR added before LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The console is switched to UTF-8 only when output goes to it; redirected output gets the
    // same bytes.
    if (_isatty(_fileno(stdout))) SetConsoleOutputCP(CP_UTF8);
    const std::vector<std::string> mots(argv + 1, argv + argc);
    int statut;
    try {
        statut = sonde::executer(mots);
    } catch (const sonde::erreur_usage& e) {
        std::fprintf(stderr, "sonde: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sonde: %s\n", e.what());
        return 1;
    }
    // Text may still be waiting in the buffer, so a write error such as a full disk can appear
    // only here; flushing before the return lets the exit status report it.
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "sonde: standard output: write failed\n");
        return 1;
    }
    return statut;
}
