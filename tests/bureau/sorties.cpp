// The binary-output writers of every convention, called through the export table (tests/bureau/sorties.h).
#include "tests/bureau/sorties.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "table/catalogue.h"
#include "tests/wine/hote.h"

namespace bureau {
namespace {

namespace cat = systemepc::table::catalogue;
using systemepc::table::sortes::classe;
using systemepc::table::sortes::classe_de;

// Throws on a name the catalogue lacks, so a misspelt entry in the table of writers stops the run
// instead of being counted as a failure.
const cat::entree& decrire(std::string_view nom) {
    const cat::entree* e = cat::chercher(nom);
    if (!e) throw std::logic_error("no entry " + std::string(nom));
    return *e;
}

// Brings the three result kinds to one double, so that callers compare with == whatever the
// convention; a 16-bit integer is exact in a double.
double nombre(classe c, std::uint16_t entier, double reel, const char* texte) {
    switch (c) {
        case classe::entier16: return entier;
        case classe::reel: return reel;
        case classe::texte: return std::strtod(texte, nullptr);
        default: throw std::logic_error("not a result of a binary output");
    }
}

// Each convention placed exactly as a host of this size places it, with
// garbage above the arguments' bits.
double appeler_entree(const cat::entree& e, const std::vector<unsigned>& valeurs) {
    std::vector<std::string> textes;
    // The arguments keep pointers into these strings. Without the reserve, a push_back could
    // reallocate, move the strings and leave the earlier pointers dangling.
    textes.reserve(valeurs.size());
    std::vector<hote_wine::argument> arguments;
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        switch (classe_de(e.arguments[i])) {
            case classe::entier16: arguments.emplace_back(std::uint32_t{hote_wine::dechets | valeurs[i]}); break;
            case classe::reel: arguments.emplace_back(double(valeurs[i])); break;
            case classe::texte:
                textes.push_back(std::to_string(valeurs[i]));
                arguments.emplace_back(static_cast<const void*>(textes.back().c_str()));
                break;
            default: throw std::logic_error("not an argument of a binary output");
        }
    }
    const auto r = hote_wine::entree(e.nom).appeler(arguments);
    return nombre(classe_de(e.resultat), r.ax(), r.reel(), r.texte());
}

}  // namespace

namespace {
int echecs = 0;
std::vector<std::string> a_dire;
}  // namespace

// Only queues the message, since the caller may be halfway through a printed line. The counter and
// the queue have no lock: two threads must not call this at once.
void verifier(bool ok, std::string_view entree, std::string_view voyant, std::string_view quoi) {
    if (ok) return;
    ++echecs;
    a_dire.push_back("ECHEC " + std::string(entree) + ": " + std::string(voyant) + ", " + std::string(quoi));
}

void finir_ligne() {
    std::printf("\n");
    for (const auto& m : a_dire) std::printf("%s\n", m.c_str());
    a_dire.clear();
}

int conclure() {
    if (!a_dire.empty()) finir_ligne();
    // With no failure the format has no conversion, and the extra argument is ignored.
    std::printf(echecs ? "%d failures\n" : "all as wanted\n", echecs);
    return echecs ? 1 : 0;
}

// Repeats expose a writer that presses the key on each call without knowing the light's state:
// from off, 1,1 would press twice and end off where on is expected.
std::string ecrire_series(const sortie& s, unsigned k) {
    const auto& l = voyants[k];
    std::string vus;
    for (const auto& serie : series) {
        for (unsigned i = 0; i < serie.fois; ++i)
            verifier(appeler(s.ecrire, k, serie.valeur) == serie.valeur, s.ecrire, l.nom, "result");
        // The low bit of GetKeyState is the toggle state, the light itself; the high bit would say
        // whether the key is down.
        const bool allume = GetKeyState(l.code) & 1;
        vus += allume ? " 1" : " 0";
        verifier(allume == serie.allume, s.ecrire, l.nom, serie.allume ? "left off" : "left on");
        // Compared with the value, not the light: after 2,2 the light must be off, yet 2 must be
        // read back.
        verifier(appeler(s.relire, k) == serie.valeur, s.relire, l.nom, "read back");
    }
    return vus;
}

// Returns once the queue is empty, without waiting. The window procedure runs inside
// DispatchMessageA, so what it records is there on return.
void vider_file() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

// Succeeds at most once per process: a second call fails to register the same class name and
// returns null.
HWND fenetre_au_premier_plan(WNDPROC procedure) {
    WNDCLASSA classe{};
    classe.lpfnWndProc = procedure;
    classe.hInstance = GetModuleHandleA(nullptr);
    classe.lpszClassName = "hote_bureau";
    if (!RegisterClassA(&classe)) return nullptr;
    HWND f = CreateWindowExA(0, "hote_bureau", "hote", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 200, nullptr,
                             nullptr, classe.hInstance, nullptr);
    if (!f) return nullptr;
    SetForegroundWindow(f);
    SetFocus(f);
    // Waits about 2 s at most (200 turns of 10 ms), pumping because activation itself sends
    // messages to this thread.
    for (int i = 0; i < 200 && GetForegroundWindow() != f; ++i) {
        vider_file();
        Sleep(10);
    }
    vider_file();
    return GetForegroundWindow() == f ? f : nullptr;
}

double appeler(std::string_view nom, unsigned n, unsigned v) {
    const auto& e = decrire(nom);
    // The count is checked before the call, so no entry runs with a missing or extra argument.
    if (e.nb_arguments != 2) throw std::logic_error(std::string(nom) + " takes one argument");
    return appeler_entree(e, {n, v});
}

double appeler(std::string_view nom, unsigned n) {
    const auto& e = decrire(nom);
    if (e.nb_arguments != 1) throw std::logic_error(std::string(nom) + " takes two arguments");
    return appeler_entree(e, {n});
}

}  // namespace bureau
