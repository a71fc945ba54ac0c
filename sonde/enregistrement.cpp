// sonde record: timed acquisition of chosen channels to CSV.
#include "sonde/enregistrement.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

#include "sonde/canaux.h"
#include "sonde/csv.h"
#include "sonde/erreur.h"
#include "sonde/graphique.h"
#include "sonde/systeme.h"
#include "sonde/textes.h"

namespace sonde {

namespace {

using namespace std::chrono;

// With no comma left, substr takes the rest of the list. An empty item, as after the comma in
// "ea:0,", reaches lire_designation as an empty text and is refused.
std::vector<designation> lire_designations(std::string_view liste) {
    std::vector<designation> d;
    while (true) {
        const auto virgule = liste.find(',');
        const auto nouvelle = lire_designation(liste.substr(0, virgule));
        // Comparing pointers is enough, since each kind points into sortes_canal and every light
        // has null.
        for (const auto& autre : d)
            if (autre.sorte == nouvelle.sorte && autre.n == nouvelle.n)
                throw erreur_usage("channel " + nouvelle.texte() + " is given twice");
        d.push_back(nouvelle);
        if (virgule == std::string_view::npos) break;
        liste.remove_prefix(virgule + 1);
    }
    return d;
}

// A bar when the number of samples is known, a count otherwise; none when
// the rows themselves go to the terminal.
class barre_progression {
public:
    // The bar goes to standard error, so it is shown only if that is a terminal and the rows are
    // not being written to a terminal too.
    barre_progression(std::optional<long long> total, bool vers_fichier)
        : total_(total), active_(erreurs_sur_terminal() && (vers_fichier || !sortie_sur_terminal())) {}
    void avancer(long long fait) const {
        if (!active_) return;
        if (!total_) {
            std::fprintf(stderr, "\r%lld samples (Ctrl-C stops)", fait);
        } else {
            constexpr int largeur_barre = 30;
            // Integer division rounds down: 50 of 200 gives 50 * 30 / 200 = 7 marks and 23 spaces.
            // The total must not be 0 and `fait` must not exceed it, or the count of spaces would
            // be negative; the loop in enregistrer keeps to both.
            const int plein = static_cast<int>(fait * largeur_barre / *total_);
            std::fprintf(stderr, "\r[%s%s] %lld/%lld", std::string(plein, '#').c_str(),
                         std::string(largeur_barre - plein, ' ').c_str(), fait, *total_);
        }
        std::fflush(stderr);
    }
    void finir() const {
        if (active_) std::fputs("\n", stderr);
    }

private:
    std::optional<long long> total_;
    bool active_;
};

// How well the samples kept to their schedule.
struct bilan {
    long long pris = 0, manques = 0;
    steady_clock::time_point premier, dernier;  // when the first and the last row were taken
    steady_clock::duration retard_total{}, pire_retard{};

    // The first call also sets `premier`, which has no value until then; texte reads it only after
    // two rows or more.
    void noter(steady_clock::time_point quand, steady_clock::duration retard) {
        if (pris++ == 0) premier = quand;
        dernier = quand;
        retard_total += retard;
        pire_retard = std::max(pire_retard, retard);
    }

    static std::string ms(steady_clock::duration d) {
        char t[32];
        // Always three decimals and a decimal point, whatever the locale.
        const auto fin =
            std::to_chars(t, t + sizeof t, duration<double, std::milli>(d).count(), std::chars_format::fixed, 3).ptr;
        return std::string(t, fin) + " ms";
    }

    // "600 samples taken, 0 missed, every 100 ms: period 100.001 ms on
    // average; lateness 0.052 ms on average, 0.913 ms at worst"
    std::string texte(milliseconds periode) const {
        std::string t = nombre(std::uint64_t(pris)) + " sample" + (pris == 1 ? "" : "s") + " taken, " +
                        nombre(std::uint64_t(manques)) + " missed, every " + nombre(std::uint64_t(periode.count())) +
                        " ms";
        // n rows are separated by n - 1 intervals, so 600 rows are divided by 599. Samples missed
        // in between lengthen this average.
        if (pris > 1) t += ": period " + ms((dernier - premier) / (pris - 1)) + " on average";
        if (pris > 0)
            t += std::string(pris > 1 ? ";" : ":") + " lateness " + ms(retard_total / pris) + " on average, " +
                 ms(pire_retard) + " at worst";
        return t;
    }
};

}  // namespace

// Only the throw matters: the list can be checked without a library, and the result is dropped.
void verifier_canaux(std::string_view canaux) { lire_designations(canaux); }

bool enregistrer(const bibliotheque& b, const consigne_enregistrement& c) {
    if (c.periode < milliseconds(1)) throw erreur("the period must be at least 1 ms");
    if (c.duree && *c.duree <= milliseconds::zero()) throw erreur("the duration must be positive");
    std::vector<canal_designe> voies;
    bool voyants_lus = false;
    for (const auto& d : lire_designations(c.canaux)) {
        voies.emplace_back(b, d);
        voyants_lus = voyants_lus || !d.sorte;
    }
    std::optional<long long> total;
    if (c.duree) total = (c.duree->count() + c.periode.count() - 1) / c.periode.count();
    const dialecte_csv& dialecte = c.virgule_decimale ? csv_virgule : csv_simple;

    std::optional<fichier_provisoire> fichier;
    if (!c.sortie.empty()) fichier.emplace(c.sortie);
    std::FILE* flux = fichier ? fichier->flux() : stdout;
    const auto ecrire = [&](const std::string& ligne) {
        // Row by row, so that what is taken can be followed as it comes.
        if (std::fputs(ligne.c_str(), flux) < 0 || std::fflush(flux) != 0)
            throw erreur(fichier ? depuis_ansi(c.sortie) + ": write failed" : "standard output: write failed");
    };

    // Each column KIND:N and the channel's name.
    std::string entete = dialecte.marque_utf8 ? std::string(marque_utf8) : std::string();
    for (std::size_t k = 0; k < std::size(colonnes_temps); ++k)
        entete.append(k ? 1 : 0, dialecte.separateur).append(colonnes_temps[k]);
    for (const auto& v : voies)
        entete.append(1, dialecte.separateur)
            .append(champ_csv(v.d.texte() + (v.nom.empty() ? "" : " " + v.nom), dialecte));
    ecrire(entete + "\n");

    const interruption arret;
    const barre_progression barre(total, fichier.has_value());
    const auto debut = steady_clock::now();
    bilan fait;
    bool interrompu = false;
    try {
        // Ctrl-C is looked at between rows only, so every row is whole.
        for (long long k = 0; !total || k < *total; ++k) {
            interrompu = arret.attendre(debut + k * c.periode);
            if (interrompu) break;
            auto maintenant = steady_clock::now();
            // The samples whose turn went by while the machine was elsewhere.
            const long long en_cours = (maintenant - debut) / c.periode;
            if (en_cours > k) {
                const long long saut = (total ? std::min(en_cours, *total) : en_cours) - k;
                fait.manques += saut;
                k += saut;
                if (total && k == *total) break;
            }
            std::string ligne = champs_temps(heure_maintenant(), dialecte);
            const auto v = voyants_lus ? voyants_systeme() : std::nullopt;
            for (const auto& voie : voies)
                ligne.append(1, dialecte.separateur).append(nombre_csv(voie.lire(v), dialecte));
            fait.noter(maintenant, maintenant - (debut + k * c.periode));
            ecrire(ligne + "\n");
            barre.avancer(k + 1);
        }
    } catch (...) {
        barre.finir();
        throw;
    }
    barre.finir();
    if (fichier) fichier->achever();
    if (interrompu) {
        if (total) std::fprintf(stderr, "sonde: stopped by Ctrl-C after %lld of %lld samples\n", fait.pris, *total);
        else std::fprintf(stderr, "sonde: stopped by Ctrl-C after %lld samples\n", fait.pris);
    }
    std::fprintf(stderr, "sonde: %s\n", fait.texte(c.periode).c_str());
    if (!c.graphique.empty()) tracer(c.sortie, c.graphique);
    return interrompu;
}

}  // namespace sonde
