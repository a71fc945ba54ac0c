// sonde's commands (sonde/commandes.h).
#include "sonde/commandes.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sonde/aide.h"
#include "sonde/appels.h"
#include "sonde/bibliotheque.h"
#include "sonde/canaux.h"
#include "sonde/choix_entree.h"
#include "sonde/enregistrement.h"
#include "sonde/erreur.h"
#include "sonde/graphique.h"
#include "sonde/ligne_commande.h"
#include "sonde/systeme.h"
#include "sonde/textes.h"
#include "sonde/veille.h"
#include "table/catalogue.h"
#include "table/constantes.h"
#include "table/familles.h"
#include "table/sortes.h"

namespace sonde {
namespace {

namespace cat = systemepc::table::catalogue;
namespace fam = systemepc::table::familles;

void sortir(const std::string& t) { std::fwrite(t.data(), 1, t.size(), stdout); }

// --- info, lights

void montrer_info(const bibliotheque& b) {
    const appel_base titre(b, "titre"), detail(b, "detail");
    const auto trouves = trouver_canaux(b);
    std::size_t l = 0;
    for (const auto& s : trouves)
        for (const auto& c : s.canaux) l = std::max(l, largeur(c.nom));
    const auto v = voyants_systeme();
    std::string lumieres = "Lights as the system sees them:";
    for (std::uint16_t k = 0; k < std::size(noms_voyants); ++k)
        lumieres.append(k ? ", " : " ").append(noms_voyants[k]).append(" ").append(en_clair(voyant(v, k)));
    sortir(titre().afficher() + "\n" + detail().afficher() + "\nLibrary: " + b.chemin_complet() + "\n" + lumieres +
           "\n");
    for (const auto& [s, lire, canaux] : trouves) {
        sortir(std::string(1, '\n').append(s->titre).append(" (").append(s->nommer).append(", ").append(s->lire));
        sortir(")\n");
        if (canaux.empty()) sortir("  none\n");
        for (const auto& c : canaux) {
            const auto n = nombre(std::uint64_t{c.n});
            sortir("  " + std::string(n.size() < 3 ? 3 - n.size() : 0, ' ') + n + "  " + colonne(c.nom, l) + "  " +
                   lire(c.n).afficher() + "\n");
        }
    }
}

void montrer_voyants(const bibliotheque& b) {
    const appel_base rsb(b, "rsb");
    const auto v = voyants_systeme();
    sortir("light        the system sees  the DLL remembers (rsb)\n");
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
               colonne(std::string(fam::nom_convention(e.convention)), 10) + "  " +
               colonne(std::string(fam::famille_de(e)), 7) + "  " + (presente ? "present" : "MISSING") + "\n");
    }
    sortir(nombre(std::uint64_t{presentes}) + " of " + nombre(std::uint64_t{cat::nombre_entrees}) +
           " entries present\n");
    return presentes == cat::nombre_entrees ? 0 : 1;
}

// --- record, watch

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
    std::string commande;
    const entree* e = nullptr;  // read and write
    std::vector<argument_lu> arguments;
};

// The entry named by --entry, with its arguments read as its own kinds.
etape etape_entree(const std::string& commande, const mots_commande& m) {
    for (const auto o : {"--family", "--convention"})
        if (m.options.contains(o)) throw erreur_usage(std::string(o) + " does not go with --entry");
    const std::string nom = option(m, "--entry");
    const entree* e = cat::chercher(nom);
    if (!e) throw erreur_usage("unknown entry '" + nom + "' (sonde entries lists them)");
    if (est_ecriture(e->operation) != (commande == "write"))
        throw erreur_usage(nom + (commande == "write" ? " does not write: use sonde read --entry " + nom
                                                      : " writes: use sonde write --entry " + nom));
    int muets = 0;
    std::string attendus;
    for (int i = 0; i < e->nb_arguments; ++i) {
        muets += systemepc::table::sortes::muet(e->arguments[i]);
        attendus.append(i ? "; " : ": ").append(systemepc::table::sortes::decrire(e->arguments[i]).en_clair);
    }
    std::erase(attendus, '*');
    const auto donnes = static_cast<int>(m.positionnels.size());
    if (donnes != e->nb_arguments && donnes != e->nb_arguments - muets)
        throw erreur_usage(nom + " takes " + nombre(std::uint64_t(e->nb_arguments)) + " argument" +
                           (e->nb_arguments == 1 ? "" : "s") + attendus);
    etape s{commande, e, {}};
    std::size_t suivant = 0;
    for (int i = 0; i < e->nb_arguments; ++i) {
        if (systemepc::table::sortes::muet(e->arguments[i]) && donnes < e->nb_arguments) {
            s.arguments.emplace_back();
        } else {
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
    for (const auto o : {"--family", "--convention"})
        if (m.options.contains(o)) throw erreur_usage(std::string(o) + " does not go with a channel KIND:N");
    const auto d = lire_designation(m.positionnels[0]);
    etape s{"read", nullptr, {}};
    if (!d.nature) s.commande = "light";
    else s.e = &choisir_entree("base", d.nature->lire);
    s.arguments.emplace_back().entier = d.n;
    return s;
}

etape preparer_etape(const std::string& commande, const mots_commande& m) {
    if (commande == "info" || commande == "lights") {
        refuser_positionnels(m, 0, commande);
        return {commande, nullptr, {}};
    }
    if (m.options.contains("--entry")) return etape_entree(commande, m);
    if (commande == "read" && !m.positionnels.empty() && nature_de(m.positionnels[0])) return etape_canal(m);
    const bool ecrire = commande == "write";
    if (m.positionnels.empty())
        throw erreur_usage(commande + ": an operation is needed (see sonde " + commande + " --help)");
    const std::string& op = m.positionnels[0];
    if (!est_operation(op)) throw operation_inconnue(op);
    if (est_ecriture(op) != ecrire)
        throw erreur_usage(
            op + (ecrire ? " is not written but read: use sonde read" : " writes: use sonde write " + op + " N VALUE"));
    const std::size_t attendus = sans_canal(op) ? 0 : ecrire ? 2 : 1;
    if (m.positionnels.size() - 1 < attendus)
        throw erreur_usage(op + (ecrire ? " needs a channel and a value" : " needs a channel"));
    refuser_positionnels(m, attendus + 1, op);
    const auto& e = choisir_entree(option(m, "--family", "base"), op, option(m, "--convention"));
    etape s{commande, &e, {}};
    std::size_t suivant = 1;
    for (int i = 0; i < e.nb_arguments; ++i) {
        if (systemepc::table::sortes::muet(e.arguments[i])) s.arguments.emplace_back();
        else {
            s.arguments.push_back(
                lire_argument(e.arguments[i], m.positionnels[suivant], suivant == 1 ? "channel" : "value"));
            ++suivant;
        }
    }
    return s;
}

// The command of that name, if any.
const commande* trouver(std::string_view nom) {
    for (const auto& c : commandes)
        if (c.nom == nom) return &c;
    return nullptr;
}

// The commands that may follow 'then', in the order of the table.
std::string suites_permises() {
    std::string s;
    std::string_view derniere;
    for (const auto& c : commandes) {
        if (c.place == place_commande::seule) continue;
        if (!derniere.empty()) s.append(s.empty() ? "" : ", ").append(derniere);
        derniere = c.nom;
    }
    return s + " or " + std::string(derniere);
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
        const auto* c = trouver(commande);
        if (!c || c->place == place_commande::seule)
            throw erreur_usage("'then' must be followed by " + suites_permises() + ", not '" + commande + "'");
        const bool finale = c->place == place_commande::derniere;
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
        if (fin + 1 == mots.size()) throw erreur_usage("'then' must be followed by " + suites_permises());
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
            const bool texte = r.type == resultat::forme::texte;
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
    std::vector<std::string> mots_plot(mots.begin(), mots.end());
    for (auto& mot : mots_plot)
        if (mot == "-o") mot = "--out";
    const auto m = analyser(mots_plot, {"--out"});
    if (m.aide) return sortir(aide_plot), 0;
    if (m.positionnels.empty()) throw erreur_usage("plot: the CSV file is needed (see sonde plot --help)");
    refuser_positionnels(m, 1, "plot");
    const std::string& csv = m.positionnels[0];
    tracer(csv, option(m, "--out", graphique_par_defaut(csv)));
    return 0;
}

}  // namespace

int executer(std::span<const std::string> mots) {
    if (mots.empty() || mots[0].starts_with("-")) {
        if (!mots.empty() && (mots[0] == "--help" || mots[0] == "-h")) return sortir(aide(aide_generale)), 0;
        if (!mots.empty() && mots[0] == "--version") return sortir("sonde " VERSION_SYSTEMEPC "\n"), 0;
        std::vector<std::string> info{"info"};
        info.insert(info.end(), mots.begin(), mots.end());
        return enchainer(info);
    }
    const std::string& commande = mots[0];
    if (const auto* c = trouver(commande); c && c->place != place_commande::seule) return enchainer(mots);
    if (commande == "entries") return entries(mots.subspan(1));
    if (commande == "plot") return plot(mots.subspan(1));
    if (commande == "help") return sortir(aide(aide_generale)), 0;
    std::string connues;
    for (const auto& c : commandes) connues.append(c.nom).append(", ");
    throw erreur_usage("unknown command '" + commande + "' (" + connues + "help)");
}

}  // namespace sonde
