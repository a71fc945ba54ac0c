// A graphical host: a foreground window whose thread pumps its messages
// between the calls. Writes each light through every entry that writes a
// binary output and checks the keystrokes the window receives and the state
// the system shows afterwards.
#include <windows.h>

#include <cstdio>
#include <exception>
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

void vider_file() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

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

int echecs = 0;

void verifier(bool ok, const char* quoi, const char* entree, const char* voyant) {
    if (!ok) {
        ++echecs;
        std::printf("ECHEC %s: %s, %s\n", entree, voyant, quoi);
    }
}

// lParam of a key message: repeat count 1, scan code, extended key; a release
// also has the previous-state and transition bits.
constexpr LPARAM parametre(unsigned char scan, bool relache) {
    return LPARAM((relache ? 0xC0000000u : 0u) | 0x01000000u | (unsigned(scan) << 16) | 1u);
}

void voyants() {
    constexpr unsigned valeurs[] = {1, 1, 0, 0, 2, 1, 0};
    for (unsigned k = 0; k < 3; ++k) {
        const auto& l = bureau::voyants[k];
        unsigned paires = 0, appels = 0;
        for (const auto& s : bureau::sorties) {
            const char* nom = s.ecrire.data();
            for (unsigned v : valeurs) {
                const bool avant = GetKeyState(l.code) & 1, voulu = v == 1;
                recus.clear();
                verifier(bureau::appeler(s.ecrire, k, v) == v, "result", nom, l.nom);
                ++appels;
                verifier(attendre_jalon(), "keystrokes not delivered", nom, l.nom);
                std::vector<message> attendus;
                if (avant != voulu) {
                    attendus = {{WM_KEYDOWN, l.code, parametre(l.scan, false)}, {WM_KEYUP, l.code, parametre(l.scan, true)}};
                    ++paires;
                }
                bool pareils = recus.size() == attendus.size();
                for (std::size_t i = 0; pareils && i < recus.size(); ++i)
                    pareils = recus[i].type == attendus[i].type && recus[i].code == attendus[i].code &&
                              recus[i].parametre == attendus[i].parametre;
                if (!pareils) {
                    verifier(false, avant != voulu ? "not one press and release" : "keystrokes sent", nom, l.nom);
                    for (const auto& m : recus)
                        std::printf("  message 0x%04X vk 0x%02X lParam 0x%08lX\n", m.type, unsigned(m.code),
                                    static_cast<unsigned long>(m.parametre));
                }
                verifier(bool(GetKeyState(l.code) & 1) == voulu, voulu ? "left off" : "left on", nom, l.nom);
                verifier(bureau::appeler(s.relire, k) == v, "read back", s.relire.data(), l.nom);
            }
        }
        std::printf("%-11s %u calls, %u press and release: WM_KEYDOWN vk 0x%02X lParam 0x%08lX, WM_KEYUP lParam 0x%08lX\n",
                    l.nom, appels, paires, l.code, static_cast<unsigned long>(parametre(l.scan, false)),
                    static_cast<unsigned long>(parametre(l.scan, true)));
    }
}

HWND creer_fenetre() {
    WNDCLASSA classe{};
    classe.lpfnWndProc = procedure;
    classe.hInstance = GetModuleHandleA(nullptr);
    classe.lpszClassName = "hote_fenetre";
    if (!RegisterClassA(&classe)) return nullptr;
    HWND f = CreateWindowExA(0, "hote_fenetre", "hote", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 200, nullptr,
                             nullptr, classe.hInstance, nullptr);
    if (!f) return nullptr;
    SetForegroundWindow(f);
    SetFocus(f);
    for (int i = 0; i < 200 && GetForegroundWindow() != f; ++i) {
        vider_file();
        Sleep(10);
    }
    vider_file();
    return GetForegroundWindow() == f ? f : nullptr;
}

}  // namespace

int main() {
    try {
        if (!creer_fenetre()) {
            std::printf("ECHEC no foreground window (error %lu)\n", GetLastError());
            return 2;
        }
        voyants();
    } catch (const std::exception& e) {
        std::printf("ECHEC %s\n", e.what());
        return 2;
    }
    std::printf(echecs ? "%d failures\n" : "all as wanted\n", echecs);
    return echecs ? 1 : 0;
}
