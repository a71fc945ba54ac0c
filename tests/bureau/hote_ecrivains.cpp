// Eight threads of a host asking for the same light at the same moment, as
// a host with several workers does: released together, each reads the light
// with GetKeyState, then sets it through stdsb or csb (by turns) to the
// state it is not in. Every round must end with the light as asked, every
// call returning its value. The entries are called through the prototypes
// of include/systemepc.h.
//   hote_ecrivains             a console host: no window receives the keystrokes
//   hote_ecrivains fenetre     the main thread's window in the foreground,
//                              taking the keystrokes in as it pumps its messages
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string_view>

#include "include/systemepc.h"
#include "tests/bureau/sorties.h"

namespace {

constexpr int nb_fils = 8, tours = 40;

systemepc_stdsb_t par_stdsb = nullptr;
systemepc_csb_t par_csb = nullptr;

// The round in progress: the light and the value asked; the threads wait for
// the number of the round to change, and count themselves done.
std::atomic<int> tour{0}, finis{0};
std::atomic<unsigned> voyant{0}, valeur{0};
std::atomic<int> mauvais_resultats{0};
constexpr int fin = -1;

// Where each thread is, and the last round it took, for the report of a stall.
enum etape : int { attend, lit, ecrit, fini };
constexpr const char* noms_etapes[] = {"waiting for a round", "in GetKeyState", "in stdsb or csb", "done"};
std::atomic<int> etapes[nb_fils], vus[nb_fils];

DWORD WINAPI ecrivain(void* p) {
    const int numero = static_cast<int>(reinterpret_cast<INT_PTR>(p));
    for (int vu = 0;;) {
        int t;
        while ((t = tour.load(std::memory_order_acquire)) == vu) SwitchToThread();
        if (t == fin) return 0;
        vu = t;
        vus[numero].store(t);
        const unsigned k = voyant.load(std::memory_order_relaxed), v = valeur.load(std::memory_order_relaxed);
        etapes[numero].store(lit);
        GetKeyState(bureau::voyants[k].code);
        etapes[numero].store(ecrit);
        const unsigned short r = numero % 2 ? par_csb(k, v) : par_stdsb(k, v);
        if (r != v) mauvais_resultats.fetch_add(1);
        etapes[numero].store(fini);
        finis.fetch_add(1, std::memory_order_release);
    }
}

bool allume(unsigned k) { return GetKeyState(bureau::voyants[k].code) & 1; }

HWND fenetre = nullptr;

// Until the condition holds, pumping the window's messages if there is one.
// Bounded, far beyond a round's few milliseconds even on a loaded machine: a
// lost keystroke or a stuck thread shows as a failure saying where each
// thread is, not as a hang.
template <class C> bool attendre(C condition) {
    const ULONGLONG limite = GetTickCount64() + 20000;
    while (!condition()) {
        if (GetTickCount64() > limite) return false;
        if (!fenetre) {
            SwitchToThread();
        } else {
            bureau::vider_file();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        }
    }
    if (fenetre) bureau::vider_file();
    return true;
}

int bloque(const char* quoi, unsigned k) {
    std::printf("\n");
    bureau::verifier(false, "stdsb csb", bureau::voyants[k].nom, quoi);
    std::printf("stalled in round %d: %d of %d threads done, the light %s to the main thread\n", tour.load(),
                finis.load(), nb_fils, allume(k) ? "on" : "off");
    for (int i = 0; i < nb_fils; ++i)
        std::printf("  thread %d: round %d, %s\n", i, vus[i].load(), noms_etapes[etapes[i].load()]);
    return bureau::conclure();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "fenetre" &&
        !(fenetre = bureau::fenetre_au_premier_plan(DefWindowProcA))) {
        std::printf("ECHEC no foreground window (error %lu)\n", GetLastError());
        return 2;
    }
    HMODULE b = LoadLibraryA("systemepc.dll");
    if (b) {
        par_stdsb = reinterpret_cast<systemepc_stdsb_t>(reinterpret_cast<void*>(GetProcAddress(b, "stdsb")));
        par_csb = reinterpret_cast<systemepc_csb_t>(reinterpret_cast<void*>(GetProcAddress(b, "csb")));
    }
    if (!par_stdsb || !par_csb) {
        std::printf("ECHEC systemepc.dll or its entries not found\n");
        return 2;
    }
    HANDLE fils[nb_fils];
    for (int i = 0; i < nb_fils; ++i) {
        fils[i] = CreateThread(nullptr, 0, ecrivain, reinterpret_cast<void*>(INT_PTR{i}), 0, nullptr);
        if (!fils[i]) {
            std::printf("ECHEC no thread\n");
            return 2;
        }
    }
    std::printf(
        "%s: %d threads released together, each calling GetKeyState then stdsb or csb for the same light, "
        "%d rounds per light and state asked: rounds that left the light wrong\n",
        fenetre ? "a window in the foreground" : "no window", nb_fils, tours);
    int t = 0;
    for (unsigned k = 0; k < 3; ++k) {
        std::printf("%-11s", bureau::voyants[k].nom);
        for (unsigned v : {1u, 0u}) {
            int faux = 0;
            for (int i = 0; i < tours; ++i) {
                // From the other state, set by one call alone.
                par_stdsb(k, v ^ 1);
                if (!attendre([&] { return allume(k) == !v; })) return bloque("not set before the round", k);
                finis.store(0, std::memory_order_relaxed);
                voyant.store(k, std::memory_order_relaxed);
                valeur.store(v, std::memory_order_relaxed);
                tour.store(++t, std::memory_order_release);
                if (!attendre([] { return finis.load(std::memory_order_acquire) == nb_fils; }))
                    return bloque("a round not finished", k);
                faux += allume(k) != (v == 1);
            }
            std::printf(" asked %u: %d of %d wrong", v, faux, tours);
            bureau::verifier(faux == 0, "stdsb csb", bureau::voyants[k].nom, v ? "left off" : "left on");
        }
        bureau::finir_ligne();
    }
    tour.store(fin, std::memory_order_release);
    WaitForMultipleObjects(nb_fils, fils, TRUE, INFINITE);
    std::printf("%d calls that did not return their value", mauvais_resultats.load());
    bureau::verifier(mauvais_resultats.load() == 0, "stdsb csb", "", "result");
    bureau::finir_ligne();
    return bureau::conclure();
}
