/*
 * Samples chosen inputs at a fixed period and writes them as CSV rows. The channel list is parsed
 * into designations, which are then tied to a library as voies, each with its header and a ready
 * call; enregistrer walks the voies once per sample. The parser needs no library, so
 * verifier_canaux can use it alone. Columns keep the order of the list.
 */
#include "tools/sonde/enregistrement.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "tools/sonde/appels.h"
#include "tools/sonde/erreur.h"
#include "tools/sonde/familles.h"
#include "tools/sonde/systeme.h"
#include "tools/sonde/textes.h"

namespace sonde {

namespace {

using namespace std::chrono;

// The inputs that can be recorded, read and named through the base entries.
constexpr std::string_view sortes_enregistrables[] = {"ea", "ead", "eb"};

// The two pointers refer to entries of the catalogue, one to read the channel and one to name it;
// appeler needs those very elements, not copies.
struct designation {
    std::string texte;  // as written
    const entree* lecture;
    const entree* nommage;
    argument_lu canal;
};

// Cuts the list at commas and treats each piece as KIND:N. An empty list or a trailing comma
// leaves an empty piece, which has no colon and is refused like any other bad one.
std::vector<designation> lire_designations(std::string_view liste) {
    std::vector<designation> d;
    while (true) {
        const auto virgule = liste.find(',');
        const std::string_view texte = liste.substr(0, virgule);
        const auto deux_points = texte.find(':');
        const std::string_view sorte = texte.substr(0, deux_points);
        bool connue = false;
        for (const auto s : sortes_enregistrables) connue = connue || s == sorte;
        const auto refuser = [&] {
            throw erreur_usage("channel '" + std::string(texte) +
                               "' is not KIND:N with KIND ea, ead or eb and N from 0 to 65535");
        };
        if (deux_points == std::string_view::npos || !connue) refuser();
        const auto& lecture = choisir_entree("base", sorte);
        argument_lu canal;
        try {
            // The parser's own message is replaced by the usage error, which shows the whole
            // designation and the expected form.
            canal = lire_argument(lecture.arguments[0], texte.substr(deux_points + 1), "channel");
        } catch (const erreur&) {
            refuser();
        }
        // Compares the entry and the parsed number, not the text, so "ea:1" and "ea:01" count as
        // the same channel while "ea:1" and "ead:1" do not.
        for (const auto& autre : d)
            if (autre.lecture == &lecture && autre.canal.entier == canal.entier)
                throw erreur_usage("channel " + std::string(texte) + " is given twice (as " + autre.texte + ")");
        // The naming operation is the reading one with an 'n' in front: "ead" is named by "nead".
        d.push_back({std::string(texte), &lecture, &choisir_entree("base", std::string(1, 'n').append(sorte)), canal});
        if (virgule == std::string_view::npos) break;
        liste.remove_prefix(virgule + 1);
    }
    return d;
}

// One CSV column: everything needed to take a sample without another lookup. The address is valid
// only while the library stays loaded.
struct voie {
    std::string entete;
    const entree* lecture;
    adresse_entree fonction;
    std::vector<argument_lu> arguments;
};

std::vector<voie> preparer_voies(const bibliotheque& b, std::string_view liste) {
    std::vector<voie> voies;
    for (const auto& d : lire_designations(liste)) {
        const std::vector<argument_lu> arguments{d.canal};
        voie v{{}, d.lecture, b.exiger(d.lecture->nom), arguments};
        const auto nom = appeler(*d.nommage, b.exiger(d.nommage->nom), arguments);
        // A missing name alone is accepted; the channel is refused only if reading it gives the
        // error value as well.
        if (nom.valeur_erreur && appeler(*d.lecture, v.fonction, arguments).valeur_erreur)
            throw erreur("channel '" + d.texte + "' has neither a name nor a value in this library");
        // Named as info names it; a nameless channel keeps its designation.
        v.entete = nom.valeur_erreur ? d.texte + " (no name)" : nom.afficher();
        voies.push_back(std::move(v));
    }
    return voies;
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles inner quotes:
// a"b,c becomes "a""b,c".
std::string champ_csv(const std::string& t) {
    if (t.find_first_of(",\"\r\n") == std::string::npos) return t;
    std::string q = "\"";
    for (const char c : t) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

// A bar when the number of samples is known, a count otherwise; none when
// the rows themselves go to the terminal.
class barre_progression {
public:
    barre_progression(std::optional<long long> total, bool vers_fichier)
        : total_(total), active_(erreurs_sur_terminal() && (vers_fichier || !sortie_sur_terminal())) {}
    void avancer(long long fait) const {
        if (!active_) return;
        if (!total_) {
            std::fprintf(stderr, "\r%lld samples (Ctrl-C stops)", fait);
        } else {
            constexpr int largeur_barre = 30;
            // Integer division rounds down, so the bar is full only at the last sample: 45 of 120
            // gives 45 * 30 / 120 = 11 marks and 19 spaces. The carriage return redraws the same
            // line.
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

}  // namespace

// Parses for the exceptions alone and drops the result, so a list accepted here is parsed the same
// way by enregistrer.
void verifier_canaux(std::string_view canaux) { lire_designations(canaux); }

bool enregistrer(const bibliotheque& b, const consigne_enregistrement& c) {
    // Must come before the computation of total, which divides by the period.
    if (c.periode < milliseconds(1)) throw erreur("the period must be at least 1 ms");
    if (c.duree && *c.duree <= milliseconds::zero()) throw erreur("the duration must be positive");
    const auto voies = preparer_voies(b, c.canaux);
    std::optional<long long> total;
    // Rounds up, so that each k with k * period below the duration counts: 1000 ms at 300 ms gives
    // 1299 / 300 = 4 samples, at 0, 300, 600 and 900; 900 ms gives 3, as the instant 900 itself is
    // excluded.
    if (c.duree) total = (c.duree->count() + c.periode.count() - 1) / c.periode.count();

    std::optional<fichier_provisoire> fichier;
    if (!c.sortie.empty()) fichier.emplace(c.sortie);
    std::FILE* flux = fichier ? fichier->flux() : stdout;
    const auto ecrire = [&](const std::string& ligne) {
        // Row by row, so that what is taken can be followed as it comes.
        if (std::fputs(ligne.c_str(), flux) < 0 || std::fflush(flux) != 0)
            throw erreur(fichier ? depuis_ansi(c.sortie) + ": write failed" : "standard output: write failed");
    };

    std::string entete = "time";
    for (const auto& v : voies) entete.append(1, ',').append(champ_csv(v.entete));
    ecrire(entete + "\n");

    const interruption arret;
    const barre_progression barre(total, fichier.has_value());
    // A steady clock paces the samples, so a change of the system time does not disturb the
    // period.
    const auto debut = steady_clock::now();
    long long pris = 0;
    bool interrompu = false;
    try {
        // Ctrl-C is looked at between rows only, so every row is whole.
        for (; !total || pris < *total; ++pris) {
            // Each deadline is computed from the start, not from the previous sample, so one late
            // row does not shift the following ones. A stop leaves before pris is increased, so
            // pris is the number of rows written.
            interrompu = arret.attendre(debut + pris * c.periode);
            if (interrompu) break;
            std::string ligne = horodatage();
            for (const auto& v : voies)
                ligne.append(1, ',').append(appeler(*v.lecture, v.fonction, v.arguments).afficher());
            ecrire(ligne + "\n");
            barre.avancer(pris + 1);
        }
    } catch (...) {
        // Ends the progress line first, so that the error message starts on a line of its own.
        barre.finir();
        throw;
    }
    barre.finir();
    // Reached after a normal end or Ctrl-C, but not after an exception, so a failed recording is
    // never put in place of the target.
    if (fichier) fichier->achever();
    if (interrompu) {
        if (total)
            std::fprintf(stderr, "sonde: stopped by Ctrl-C after %lld of %lld samples\n", pris, *total);
        else
            std::fprintf(stderr, "sonde: stopped by Ctrl-C after %lld samples\n", pris);
    }
    return interrompu;
}

}  // namespace sonde
