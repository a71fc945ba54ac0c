// A host that loads the library, calls it from several threads, frees it
// and loads it again, as hosts that manage instruments as plug-ins do, and
// reads after each round what the process holds (tests/rechargement/systeme.h).
//
//   rechargement controle N     N rounds; every result right, the state zero
//                               after each load, the meters back where they were
//   rechargement fuite N        the same host leaking on purpose (64 bytes per
//                               thread, one per-thread slot and one handle per
//                               round): the meters must see it
//   rechargement fils N         N threads one after another, each calling the
//                               library and ending: nothing left behind
//   rechargement concurrence S  16 threads for S seconds: no torn value, no
//                               disturbed text
//   rechargement soak N         N rounds, the meters printed as they go
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "entries/declarations.h"
#include "tests/rechargement/systeme.h"
#include "tests/reponses/reponses.h"

namespace {

using namespace rechargement;

// Every entry, typed as this architecture declares it.
struct entrees {
#define ENTREE(nom, ...) decltype(&entree_##nom) nom;
#include "table/entrees.tab"
#undef ENTREE

    bool relier(void* b) {
        bool toutes = true;
#define ENTREE(nom, ...)                                     \
    nom = reinterpret_cast<decltype(nom)>(symbole(b, #nom)); \
    toutes &= nom != nullptr;
#include "table/entrees.tab"
#undef ENTREE
        return toutes;
    }
};

// The library loaded and its entries found, or the host stops.
void* charger_et_relier(entrees& e) {
    void* b = charger();
    if (!b || !e.relier(b)) {
        std::fprintf(stderr, "the library does not load or lacks entries\n");
        std::exit(2);
    }
    return b;
}

// ---- What each thread does with the library ----

// The texts the library writes for a whole number below 10^15.
std::string texte_attendu(double x) {
    char m[40];
    std::snprintf(m, sizeof m, "%.14E", x);  // d.ddddddddddddddE+XX
    const char* e = std::strchr(m, 'E');
    char t[40];
    std::snprintf(t, sizeof t, " %.*sE%c%04d", static_cast<int>(e - m), m, e[1], std::abs(std::atoi(e + 2)));
    return t;
}

// The texts of the first load, and the error values and constant written out in the answers.
struct references {
    std::string titre, detail, nea0, nead0, nsb0, neb1;
    std::uint16_t erreur_entiere;
    double erreur_reelle;
    float constante;
};
references refs;

int compter(bool faute, const char* quoi, int fil) {
    if (faute) std::fprintf(stderr, "thread %d: %s\n", fil, quoi);
    return faute;
}

// Calls of every family whose results do not depend on other threads; values
// held by the library are read back only after all calls, so that a slot or
// text shared between entries or with another thread shows.
int exercer(const entrees& e, int fil, int tour) {
    const std::uint32_t dechets = 0xA5A50000;  // upper halves of 16-bit arguments
    int f = 0;
    // Base family and the standard-call and C-call ones.
    f += compter(std::strcmp(e.titre(), refs.titre.c_str()) != 0, "titre", fil);
    f += compter(std::strcmp(e.cdetail(), refs.detail.c_str()) != 0, "cdetail", fil);
    f += compter(std::strcmp(e.nea(dechets | 0), refs.nea0.c_str()) != 0, "nea", fil);
    f += compter(e.eb(dechets | 1) != 1 || e.stdeb(0) != 0 || e.cea(9) != refs.erreur_entiere, "eb stdeb cea", fil);
    f += compter(std::strcmp(e.stdnsb(0), refs.nsb0.c_str()) != 0, "stdnsb", fil);
    // Doubles.
    const double x = fil * 1000000.0 + tour % 100000 + 1;
    f += compter(e.stdsadouble(0.0, x) != x || e.csadouble(0.4, -x) != -x, "stdsadouble csadouble", fil);
    f += compter(e.ebdouble(1.0) != 1.0 || e.cebdouble(2.0) != refs.erreur_entiere, "ebdouble cebdouble", fil);
    f += compter(std::strcmp(e.stdnebdouble(1.2), refs.neb1.c_str()) != 0, "stdnebdouble", fil);
    // Single precision and pointers: each entry its own slot.
    const float xs = static_cast<float>(x);
    f += compter(e.ceas(7) != refs.constante || e.stdsas(0, xs) != xs, "ceas stdsas", fil);
    const double* psad = e.psad(0, &x);
    const double* pead = e.pead(9);
    const double* pstdead = e.pstdead(0);
    const float* pstdeas = e.pstdeas(7);
    const float* pceas = e.pceas(0);
    // Texts: each entry its own text.
    const std::string attendu = texte_attendu(x);
    const char* csadstr = e.csadstr("0", attendu.c_str());
    const char* stdsadstr = e.stdsadstr("0", "-0");
    const char* cebstr = e.cebstr("1");
    const char* stdebstr = e.stdebstr("2");
    const char* stdneadstr = e.stdneadstr(nullptr);
    f += compter(*psad != x, "psad", fil);
    f += compter(*pead != refs.erreur_reelle || *pstdeas != refs.erreur_reelle, "pead pstdeas", fil);
    f += compter(!(*pstdead >= 0.0 && *pstdead < 60.0) || !(*pceas >= 0.0f && *pceas <= 60.0f), "pstdead pceas", fil);
    f += compter(attendu != csadstr, "csadstr", fil);
    f += compter(std::strcmp(stdsadstr, "-0.00000000000000E+0000") != 0, "stdsadstr", fil);
    f += compter(std::strcmp(cebstr, " 1.00000000000000E+0000") != 0, "cebstr", fil);
    f += compter(std::strcmp(stdebstr, " 7.77000000000000E+0002") != 0, "stdebstr", fil);
    f += compter(std::strcmp(stdneadstr, refs.nead0.c_str()) != 0, "stdneadstr", fil);
    return f;
}

// ---- One round: load, calls on five threads, free ----

// Waiting with no system object: a count, and yielding until it is zero.
struct compte {
    std::atomic<int> n;
    void baisser() { n.fetch_sub(1, std::memory_order_release); }
    void attendre() const {
        while (n.load(std::memory_order_acquire) > 0) std::this_thread::yield();
    }
};

struct fil {
    const entrees* e = nullptr;
    int numero = 0, tour = 0, fautes = 0;
    bool planter = false;  // leak 64 bytes of heap
    void* perdu = nullptr;
    // For the threads that exist before the load and outlive the unload.
    compte *charge = nullptr, *fait = nullptr, *libere = nullptr;
    int valeur_changee = 0;  // the host's own per-thread value was not kept
};

void travailler(void* p) {
    auto& t = *static_cast<fil*>(p);
    poser_valeur_du_fil(&t);
    if (t.charge) t.charge->attendre();
    t.fautes += exercer(*t.e, t.numero, t.tour);
    if (t.planter) t.perdu = std::malloc(64);
    if (t.libere) {
        t.fait->baisser();
        t.libere->attendre();
    }
    t.valeur_changee += compter(valeur_du_fil() != &t, "host's per-thread value changed", t.numero);
}

// Zero as the library starts, and not the -0.0 the rounds write last.
bool zero(double x) { return x == 0.0 && !std::signbit(x); }

struct hote {
    bool planter = false;
    // Wrong results; loads after which the state was not zero; threads, the
    // host's included, whose own per-thread value a load or unload changed.
    int fautes = 0, etat = 0, valeur_changee = 0;

    void tour(int n) {
        entrees e{};
        fil fils[4];
        // Two threads exist before the load and outlive the unload; two start
        // after the load and end before the unload.
        compte charge{1}, fait{2}, libere{1};
        for (int k = 0; k < 4; ++k) fils[k] = {&e, k + 1, n, 0, planter};
        void* avant_apres[2];
        for (int k = 0; k < 2; ++k) {
            fils[2 + k].charge = &charge;
            fils[2 + k].fait = &fait;
            fils[2 + k].libere = &libere;
            avant_apres[k] = lancer(travailler, &fils[2 + k]);
        }
        void* b = charger_et_relier(e);
        // The state as it is at every load, before anything is written.
        bool a_zero = e.rsa(0) == 0 && zero(e.stdrsad(0)) && zero(e.crsadouble(0.0));
        for (int k = 0; k < 9; ++k) a_zero &= e.crsb(k) == 0;
        etat += compter(!a_zero, "state not zero after load", 0);
        charge.baisser();
        void* pendant[2];
        for (int k = 0; k < 2; ++k) pendant[k] = lancer(travailler, &fils[k]);
        // The loading thread writes the state and calls every family too
        // (output 5 records its value and acts on nothing).
        const auto v = static_cast<std::uint16_t>(n % 60000 + 1);
        fautes += compter(e.sa(0, v) != v || e.stdrsb(1) != 0 || e.rsa(0) != v, "sa rsa", 0);
        const auto sortie = static_cast<std::uint16_t>(n % 2 + 1);
        fautes += compter(e.csb(5, sortie) != refs.erreur_entiere || e.rsb(5) != sortie, "csb rsb", 0);
        fautes += exercer(e, 0, n);
        for (void* t : pendant) joindre(t);
        fait.attendre();
        if (planter) rechargement::planter();
        liberer(b);
        libere.baisser();
        for (void* t : avant_apres) joindre(t);
        for (const auto& f : fils) {
            fautes += f.fautes;
            valeur_changee += f.valeur_changee;
        }
        valeur_changee += compter(valeur_du_fil() != this, "host's per-thread value changed", 0);
    }
};

void preparer() {
    preparer_systeme();
    entrees e{};
    void* b = charger_et_relier(e);
    refs = {e.titre(),
            e.detail(),
            e.nea(0),
            e.nead(0),
            e.nsb(0),
            e.neb(1),
            reponses::erreur_entiere(),
            reponses::erreur_reelle(),
            reponses::constante(7)};
    liberer(b);
}

void afficher_releve(const char* quoi, const releve& r) {
    std::printf("%s: %s %lld, %s %lld, %s %lld, %s %lld\n", quoi, noms_releve[0], r.tas, noms_releve[1], r.poignees,
                noms_releve[2], r.cles, noms_releve[3], r.memoire);
}

void afficher(const char* quoi, const releve& a, const releve& b, long long tours) {
    const double t = tours > 0 ? static_cast<double>(tours) : 1.0;
    const long long d[4] = {b.tas - a.tas, b.poignees - a.poignees, b.cles - a.cles, b.memoire - a.memoire};
    std::printf("%-8s %7lld rounds", quoi, tours);
    for (int i = 0; i < 4; ++i) std::printf("  %s %+lld (%+.3f/round)", noms_releve[i], d[i], d[i] / t);
    std::printf("\n");
    std::fflush(stdout);
}

// Rounds and a reading before the first one that counts: the process
// settles (the loader's, threads' and readings' own caches grow to their
// working size).
constexpr int rodage = 100;

int cycles(int n, bool planter, bool suivre) {
    hote h;
    h.planter = planter;
    poser_valeur_du_fil(&h);
    // Said first, so that the output's own buffer is taken before any reading.
    std::printf(
        "%d rounds, after %d that let the process settle, of: load; calls of every family on the loading "
        "thread and on four others, two of which end before the unload and two of which started before the "
        "load and outlive it; unload\n",
        n, rodage);
    std::fflush(stdout);
    relever();
    for (int i = 0; i < rodage; ++i) h.tour(i);
    const releve debut = relever();
    afficher_releve("start", debut);
    const auto depart = std::chrono::steady_clock::now();
    const int pas = n >= 100000 ? 5000 : n >= 10000 ? 1000 : 100;
    for (int i = 1; i <= n; ++i) {
        h.tour(rodage + i);
        if (suivre && (i % pas == 0 || i == n)) afficher("soak", debut, relever(), i);
    }
    const releve fin = relever();
    const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - depart;
    afficher_releve("end", fin);
    afficher(planter ? "leaking" : "reload", debut, fin, n);
    std::printf(
        "%.1f s; wrong results %d; loads with the state not zero %d of %d; "
        "threads whose own per-thread value changed %d of %d\n",
        duree.count(), h.fautes, h.etat, rodage + n, h.valeur_changee, 5 * (rodage + n));
    const bool juste = h.fautes == 0 && h.etat == 0 && h.valeur_changee == 0;
    if (planter) {
        // 4 threads x 64 bytes, less the noise a round may have; one slot and
        // one handle per round.
        const bool vu = fin.tas - debut.tas >= (4LL * 64 - 64) * n && debut.cles - fin.cles == n &&
                        fin.poignees - debut.poignees == n;
        std::printf(vu ? "the meters see the planted leak\n" : "a meter misses the planted leak\n");
        return vu && juste ? 0 : 1;
    }
    // At most 64 bytes a round of noise on heap and memory.
    const bool rendu = fin.cles == debut.cles && fin.poignees == debut.poignees && fin.tas - debut.tas <= 64LL * n &&
                       fin.memoire - debut.memoire <= 64LL * n;
    if (!rendu) std::printf("resources not given back\n");
    return rendu && juste ? 0 : 1;
}

// ---- Threads that come and go while the library stays loaded ----

int va_et_vient(int n) {
    entrees e{};
    void* b = charger_et_relier(e);
    int fautes = 0;
    const auto un_fil = [&](int i) {
        fil t{&e, 1 + i % 1000, i};
        joindre(lancer(travailler, &t));
        fautes += t.fautes + t.valeur_changee;
    };
    relever();
    for (int i = 0; i < 200; ++i) un_fil(i);
    const releve debut = relever();
    for (int i = 0; i < n; ++i) un_fil(i);
    const releve fin = relever();
    liberer(b);
    afficher("threads", debut, fin, n);
    // A block kept per ended thread would show as heap growth.
    const bool rendu = fin.cles == debut.cles && fin.poignees == debut.poignees && fin.tas - debut.tas < 16LL * n;
    if (!rendu) std::printf("ended threads leave resources behind\n");
    if (fautes) std::printf("%d wrong results\n", fautes);
    return rendu && fautes == 0 ? 0 : 1;
}

// ---- Threads calling at once ----

struct concurrent {
    const entrees* e;
    int numero;
    std::chrono::steady_clock::time_point fin;
    long tours = 0;
    int fautes = 0;
};

void en_meme_temps(void* p) {
    auto& c = *static_cast<concurrent*>(p);
    while (std::chrono::steady_clock::now() < c.fin) {
        c.fautes += exercer(*c.e, c.numero, static_cast<int>(c.tours));
        if (++c.tours % 64 == 0) std::this_thread::yield();
    }
}

int concurrence(int secondes) {
    entrees e{};
    void* b = charger_et_relier(e);
    constexpr int n = 16;
    concurrent c[n];
    void* fils[n];
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(secondes);
    for (int k = 0; k < n; ++k) {
        c[k] = {&e, k + 1, fin};
        fils[k] = lancer(en_meme_temps, &c[k]);
    }
    long tours = 0;
    int fautes = 0;
    for (int k = 0; k < n; ++k) {
        joindre(fils[k]);
        tours += c[k].tours;
        fautes += c[k].fautes;
    }
    liberer(b);
    std::printf("%d threads, %ld rounds of calls, %d wrong results\n", n, tours, fautes);
    return fautes == 0 && tours >= n ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: rechargement controle|fuite|fils|concurrence|soak N\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int n = std::atoi(argv[2]);
    preparer();
    if (mode == "controle") return cycles(n, false, false);
    if (mode == "fuite") return cycles(n, true, false);
    if (mode == "soak") return cycles(n, false, true);
    if (mode == "fils") return va_et_vient(n);
    if (mode == "concurrence") return concurrence(n);
    std::fprintf(stderr, "unknown mode %s\n", argv[1]);
    return 2;
}
