#include "tools/sonde/enregistrement.h"

#include <windows.h>
#include <io.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "tools/sonde/appels.h"
#include "tools/sonde/erreur.h"
#include "tools/sonde/familles.h"
#include "tools/sonde/textes.h"

namespace sonde {

namespace {

using namespace std::chrono;

// The inputs that can be recorded, read and named through the base entries.
constexpr std::string_view sortes_enregistrables[] = {"ea", "ead", "eb"};

struct voie {
    std::string entete;
    const entree* lecture;
    adresse_entree fonction;
    std::vector<argument_lu> arguments;
};

std::vector<voie> preparer_voies(const bibliotheque& b, std::string_view liste) {
    std::vector<voie> voies;
    while (true) {
        const auto virgule = liste.find(',');
        const std::string_view designation = liste.substr(0, virgule);
        const auto deux_points = designation.find(':');
        const std::string_view sorte = designation.substr(0, deux_points);
        bool connue = false;
        for (const auto s : sortes_enregistrables) connue = connue || s == sorte;
        const auto refuser = [&] {
            throw erreur("channel '" + std::string(designation) +
                         "' is not KIND:N with KIND ea, ead or eb and N from 0 to 65535");
        };
        if (deux_points == std::string_view::npos || !connue) refuser();
        const auto& lecture = choisir_entree("base", sorte);
        const auto& nommage = choisir_entree("base", std::string(1, 'n').append(sorte));
        std::vector<argument_lu> arguments;
        try {
            arguments.push_back(lire_argument(lecture.arguments[0], designation.substr(deux_points + 1), "channel"));
        } catch (const erreur&) {
            refuser();
        }
        voie v{{}, &lecture, b.exiger(lecture.nom), arguments};
        const auto nom = appeler(nommage, b.exiger(nommage.nom), arguments);
        if (nom.est_sentinelle() && appeler(lecture, v.fonction, arguments).est_sentinelle())
            throw erreur("channel '" + std::string(designation) + "' has neither a name nor a value in this library");
        // A nameless channel is headed by its designation.
        v.entete = nom.est_sentinelle() ? std::string(designation) : nom.afficher();
        voies.push_back(std::move(v));
        if (virgule == std::string_view::npos) break;
        liste.remove_prefix(virgule + 1);
    }
    return voies;
}

std::string champ_csv(const std::string& t) {
    if (t.find_first_of(",\"\r\n") == std::string::npos) return t;
    std::string q = "\"";
    for (const char c : t) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

std::string horodatage() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%04u-%02u-%02uT%02u:%02u:%02u.%03u", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute, t.wSecond, t.wMilliseconds);
    return tampon;
}

HANDLE evenement_arret = nullptr;

BOOL WINAPI sur_interruption(DWORD signal) {
    if (signal != CTRL_C_EVENT && signal != CTRL_BREAK_EVENT) return FALSE;
    SetEvent(evenement_arret);
    return TRUE;
}

// The output file's stand-in until the recording is whole: removed unless
// it has been renamed over the target.
class fichier_provisoire {
public:
    explicit fichier_provisoire(const std::string& cible) : cible_(cible) {
        const auto barre = cible.find_last_of("\\/");
        const std::string dossier = barre == std::string::npos ? "." : cible.substr(0, barre + 1);
        char nom[MAX_PATH];
        if (!GetTempFileNameA(dossier.c_str(), "snd", 0, nom))
            throw erreur(depuis_ansi(cible) + ": cannot create a file in " + depuis_ansi(dossier));
        chemin_ = nom;
        flux_ = std::fopen(chemin_.c_str(), "wb");
        if (!flux_) {
            DeleteFileA(chemin_.c_str());
            throw erreur(depuis_ansi(cible) + ": cannot write beside it");
        }
    }
    ~fichier_provisoire() {
        if (flux_) std::fclose(flux_);
        if (!chemin_.empty()) DeleteFileA(chemin_.c_str());
    }
    std::FILE* flux() const { return flux_; }
    void achever() {
        const bool ecrit = std::fclose(flux_) == 0;
        flux_ = nullptr;
        if (!ecrit) throw erreur(depuis_ansi(cible_) + ": write failed");
        if (!MoveFileExA(chemin_.c_str(), cible_.c_str(), MOVEFILE_REPLACE_EXISTING))
            throw erreur(depuis_ansi(cible_) + ": cannot be replaced (error " +
                         nombre(std::uint64_t{GetLastError()}) + ")");
        chemin_.clear();
    }

private:
    std::string cible_, chemin_;
    std::FILE* flux_ = nullptr;
};

class barre_progression {
public:
    explicit barre_progression(long long total) : total_(total), active_(_isatty(_fileno(stderr))) {}
    void avancer(long long fait) const {
        if (!active_) return;
        constexpr int largeur_barre = 30;
        const int plein = static_cast<int>(fait * largeur_barre / total_);
        std::fprintf(stderr, "\r[%s%s] %lld/%lld", std::string(plein, '#').c_str(),
                     std::string(largeur_barre - plein, ' ').c_str(), fait, total_);
        std::fflush(stderr);
    }
    void finir() const {
        if (active_) std::fputs("\n", stderr);
    }

private:
    long long total_;
    bool active_;
};

}  // namespace

void enregistrer(const bibliotheque& b, const consigne_enregistrement& c) {
    if (c.periode <= milliseconds::zero()) throw erreur("the period must be at least 1 ms");
    if (c.duree <= milliseconds::zero()) throw erreur("the duration must be positive");
    const auto voies = preparer_voies(b, c.canaux);
    const long long total = (c.duree.count() + c.periode.count() - 1) / c.periode.count();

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

    evenement_arret = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(sur_interruption, TRUE);
    timeBeginPeriod(1);
    const barre_progression barre(total);
    const auto debut = steady_clock::now();
    long long pris = 0;
    bool interrompu = false;
    try {
        for (; pris < total && !interrompu; ++pris) {
            const auto echeance = debut + pris * c.periode;
            for (auto reste = echeance - steady_clock::now(); reste > steady_clock::duration::zero() && !interrompu;
                 reste = echeance - steady_clock::now())
                interrompu = WaitForSingleObject(evenement_arret,
                                                 static_cast<DWORD>(ceil<milliseconds>(reste).count())) == WAIT_OBJECT_0;
            interrompu = interrompu || WaitForSingleObject(evenement_arret, 0) == WAIT_OBJECT_0;
            if (interrompu) break;
            std::string ligne = horodatage();
            for (const auto& v : voies)
                ligne.append(1, ',').append(appeler(*v.lecture, v.fonction, v.arguments).afficher());
            ecrire(ligne + "\n");
            barre.avancer(pris + 1);
        }
    } catch (...) {
        timeEndPeriod(1);
        barre.finir();
        throw;
    }
    timeEndPeriod(1);
    barre.finir();
    SetConsoleCtrlHandler(sur_interruption, FALSE);
    if (fichier) fichier->achever();
    if (interrompu)
        std::fprintf(stderr, "sonde: stopped by Ctrl-C after %lld of %lld samples\n", pris, total);
}

}  // namespace sonde
