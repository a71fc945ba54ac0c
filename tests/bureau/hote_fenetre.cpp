// A graphical host: a foreground window whose thread pumps its messages
// between the calls. Writes each light through every entry that writes a
// binary output and checks the keystrokes the window receives and the state
// the system shows afterwards; then the same from a worker thread while the
// window's thread pumps.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <iterator>
#include <string>
#include <vector>

#include "tests/bureau/sorties.h"

namespace {

struct message {
    UINT type;
    WPARAM code;
    LPARAM parametre;
};
std::vector<message> recus;
bool jalon_recu = false;

// Marks the end of what a call sent: input messages arrive in order.
constexpr BYTE touche_jalon = VK_F24;

LRESULT CALLBACK procedure(HWND fenetre, UINT type, WPARAM w, LPARAM l) {
    switch (type) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
            if (w == touche_jalon) jalon_recu = jalon_recu || type == WM_KEYUP;
            else recus.push_back({type, w, l});
            return 0;
    }
    return DefWindowProcA(fenetre, type, w, l);
}

using bureau::vider_file;

// Pumps until everything sent before now has been received (bounded: a lost
// keystroke shows as a failure, not a hang).
bool attendre_jalon() {
    jalon_recu = false;
    keybd_event(touche_jalon, 0, 0, 0);
    keybd_event(touche_jalon, 0, KEYEVENTF_KEYUP, 0);
    for (int i = 0; i < 500 && !jalon_recu; ++i) {
        vider_file();
        if (!jalon_recu) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return jalon_recu;
}

// lParam of a key message: repeat count 1, scan code, extended key; a release
// also has the previous-state and transition bits.
constexpr LPARAM parametre(unsigned char scan, bool relache) {
    return LPARAM((relache ? 0xC0000000u : 0u) | 0x01000000u | (unsigned(scan) << 16) | 1u);
}

bool memes(const std::vector<message>& a, const std::vector<message>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].code != b[i].code || a[i].parametre != b[i].parametre) return false;
    return true;
}

void montrer(const std::vector<message>& messages) {
    constexpr std::size_t au_plus = 8;
    for (std::size_t i = 0; i < messages.size() && i < au_plus; ++i)
        std::printf("  message 0x%04X vk 0x%02X lParam 0x%08lX\n", messages[i].type, unsigned(messages[i].code),
                    static_cast<unsigned long>(messages[i].parametre));
    if (messages.size() > au_plus) std::printf("  ... %zu messages in all\n", messages.size());
}

void ajouter_paire(std::vector<message>& m, const bureau::voyant& l) {
    m.push_back({WM_KEYDOWN, l.code, parametre(l.scan, false)});
    m.push_back({WM_KEYUP, l.code, parametre(l.scan, true)});
}

void depuis_la_fenetre() {
    constexpr unsigned valeurs[] = {1, 1, 0, 0, 2, 1, 0};
    for (unsigned k = 0; k < 3; ++k) {
        const auto& l = bureau::voyants[k];
        unsigned paires = 0, appels = 0;
        for (const auto& s : bureau::sorties) {
            for (unsigned v : valeurs) {
                const bool avant = GetKeyState(l.code) & 1, voulu = v == 1;
                recus.clear();
                bureau::verifier(bureau::appeler(s.ecrire, k, v) == v, s.ecrire, l.nom, "result");
                ++appels;
                bureau::verifier(attendre_jalon(), s.ecrire, l.nom, "keystrokes not delivered");
                std::vector<message> attendus;
                if (avant != voulu) {
                    ajouter_paire(attendus, l);
                    ++paires;
                }
                if (!memes(recus, attendus)) {
                    bureau::verifier(false, s.ecrire, l.nom,
                                     avant != voulu ? "not one press and release" : "keystrokes sent");
                    montrer(recus);
                }
                bureau::verifier(bool(GetKeyState(l.code) & 1) == voulu, s.ecrire, l.nom,
                                 voulu ? "left off" : "left on");
                bureau::verifier(bureau::appeler(s.relire, k) == v, s.relire, l.nom, "read back");
            }
        }
        std::printf(
            "%-11s %u calls, %u press and release: WM_KEYDOWN vk 0x%02X lParam 0x%08lX, WM_KEYUP lParam 0x%08lX", l.nom,
            appels, paires, l.code, static_cast<unsigned long>(parametre(l.scan, false)),
            static_cast<unsigned long>(parametre(l.scan, true)));
        bureau::finir_ligne();
    }
}

// The worker writes every light through every entry, series after series;
// the window's thread only pumps, and receives one press and release per change.
std::string vus_du_travail[3];

DWORD WINAPI travail(void*) {
    for (unsigned k = 0; k < 3; ++k)
        for (const auto& s : bureau::sorties) vus_du_travail[k] += bureau::ecrire_series(s, k) + " |";
    return 0;
}

void depuis_un_fil_de_travail() {
    std::vector<message> attendus;
    for (unsigned k = 0; k < 3; ++k) {
        bool allume = GetKeyState(bureau::voyants[k].code) & 1;
        for (std::size_t i = 0; i < std::size(bureau::sorties); ++i)
            for (const auto& serie : bureau::series) {
                if (serie.allume != allume) ajouter_paire(attendus, bureau::voyants[k]);
                allume = serie.allume;
            }
    }
    recus.clear();
    HANDLE fil = CreateThread(nullptr, 0, travail, nullptr, 0, nullptr);
    if (!fil) {
        bureau::verifier(false, "CreateThread", "", "no worker thread");
        return;
    }
    while (MsgWaitForMultipleObjects(1, &fil, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) vider_file();
    CloseHandle(fil);
    bureau::verifier(attendre_jalon(), "worker", "", "keystrokes not delivered");
    std::printf("from a worker thread, lights after each series, per entry: %s\n", bureau::titre_series);
    for (unsigned k = 0; k < 3; ++k) std::printf("%-11s%s\n", bureau::voyants[k].nom, vus_du_travail[k].c_str());
    std::printf("the window received %zu key messages, %zu expected (a press and release per change)", recus.size(),
                attendus.size());
    const bool justes = memes(recus, attendus);
    bureau::verifier(justes, "worker", "", "not one press and release per change");
    bureau::finir_ligne();
    if (!justes) montrer(recus);
}

}  // namespace

int main() {
    try {
        if (!bureau::fenetre_au_premier_plan(procedure)) {
            std::printf("ECHEC no foreground window (error %lu)\n", GetLastError());
            return 2;
        }
        depuis_la_fenetre();
        depuis_un_fil_de_travail();
    } catch (const std::exception& e) {
        bureau::verifier(false, "host", "", e.what());
    }
    return bureau::conclure();
}
