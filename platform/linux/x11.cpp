// libX11 is loaded on first use, so that the library needs no X11 to load.
#include "platform/linux/x11.h"

#include <X11/XKBlib.h>
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdlib>

namespace systemepc::plateforme::x11 {
namespace {

// An error hook as XESetError takes it; the error record is never read.
using crochet_erreur = int (*)(Display*, void*, XExtCodes*, int*);

struct fonctions_x11 {
    void* bibliotheque;
    Display* (*ouvrir)(const char*);
    int (*fermer)(Display*);
    XIOErrorHandler (*gestionnaire_es)(XIOErrorHandler);
    void (*sortie_es)(Display*, XIOErrorExitHandler, void*);
    XExtCodes* (*ajouter_extension)(Display*);
    crochet_erreur (*crochet_erreurs)(Display*, int, crochet_erreur);
    Atom (*atome)(Display*, const char*, Bool);
    Status (*etat_voyants)(Display*, unsigned, unsigned*);
    unsigned (*modificateurs)(Display*, KeySym);
    Bool (*verrouiller)(Display*, unsigned, unsigned, unsigned);
    Bool (*voyant_nomme)(Display*, Atom, Bool, Bool, Bool, XkbIndicatorMapPtr);
};

fonctions_x11 x;  // all null until libX11 is loaded with every function
std::once_flag chargement;
std::mutex sessions;

template <class F>
bool lier(void* bibliotheque, F& f, const char* nom) noexcept {
    f = reinterpret_cast<F>(dlsym(bibliotheque, nom));
    return f != nullptr;
}

void charger() noexcept {
    void* b = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    // The per-connection exit handler (libX11 1.7) is required: without it a
    // server that goes away ends the process.
    const bool complet = b && lier(b, x.ouvrir, "XOpenDisplay") && lier(b, x.fermer, "XCloseDisplay") &&
                         lier(b, x.gestionnaire_es, "XSetIOErrorHandler") &&
                         lier(b, x.sortie_es, "XSetIOErrorExitHandler") &&
                         lier(b, x.ajouter_extension, "XAddExtension") && lier(b, x.crochet_erreurs, "XESetError") &&
                         lier(b, x.atome, "XInternAtom") && lier(b, x.etat_voyants, "XkbGetIndicatorState") &&
                         lier(b, x.modificateurs, "XkbKeysymToModifiers") &&
                         lier(b, x.verrouiller, "XkbLockModifiers") && lier(b, x.voyant_nomme, "XkbSetNamedIndicator");
    if (complet) {
        x.bibliotheque = b;
        return;
    }
    if (b) dlclose(b);
    x = {};
    dlerror();  // the host's next dlerror() says nothing of this failure
}

// At unload the library gives libX11 back; nothing else of its own runs then.
__attribute__((destructor)) void rendre_x11() noexcept {
    if (x.bibliotheque) dlclose(x.bibliotheque);
}

// The thread of the open session, for the I/O-error handler, which Xlib may
// call on any thread for any connection.
std::atomic<XIOErrorHandler> gestionnaire_hote{};  // the one we stand in for
std::atomic<pthread_t> fil_session{};

int sur_erreur_es(Display* d) {
    if (!pthread_equal(fil_session.load(), pthread_self())) {
        // A connection of the host (null only until the first exchange has returned).
        const XIOErrorHandler hote = gestionnaire_hote.load();
        return hote ? hote(d) : 0;
    }
    return 0;  // ours: silent, and the exit handler below keeps the process
}

// Returning lets Xlib go on with a dead connection, whose calls then fail.
void sur_sortie_es(Display*, void*) {}

int sur_erreur_x(Display*, void*, XExtCodes*, int*) { return 1; }  // dropped, as handled

Display* ouvrir() noexcept {
    Display* d = x.ouvrir(nullptr);
    if (!d) return nullptr;
    x.sortie_es(d, sur_sortie_es, nullptr);
    // An extension of our own on the connection, whose error hook sees every
    // error before the host's process-wide handler would.
    XExtCodes* codes = x.ajouter_extension(d);
    if (!codes) {
        x.fermer(d);
        return nullptr;
    }
    x.crochet_erreurs(d, codes->extension, sur_erreur_x);
    return d;
}

void rendre_gestionnaire() noexcept {
    const XIOErrorHandler entre_temps = x.gestionnaire_es(gestionnaire_hote);
    if (entre_temps != sur_erreur_es) x.gestionnaire_es(entre_temps);  // the host set its own meanwhile
    fil_session = pthread_t{};
}

}  // namespace

session::session() noexcept {
    const char* nom = std::getenv("DISPLAY");
    if (!nom || !*nom) return;  // no display: nothing to load
    std::call_once(chargement, charger);
    if (!x.bibliotheque) return;
    tour_ = std::unique_lock(sessions);
    fil_session = pthread_self();
    gestionnaire_hote = x.gestionnaire_es(sur_erreur_es);
    affichage_ = ouvrir();
    if (!affichage_) {
        rendre_gestionnaire();
        tour_.unlock();
    }
}

session::~session() {
    if (!affichage_) return;
    x.fermer(affichage_);
    rendre_gestionnaire();
}

bool session::etat_voyants(unsigned& etat) noexcept {
    return x.etat_voyants(affichage_, XkbUseCoreKbd, &etat) == Success;
}

unsigned session::modificateurs_de(unsigned long symbole) noexcept { return x.modificateurs(affichage_, symbole); }

void session::verrouiller(unsigned masque, unsigned valeurs) noexcept {
    x.verrouiller(affichage_, XkbUseCoreKbd, masque, valeurs);
}

void session::regler_voyant_nomme(const char* nom, bool allume) noexcept {
    // Only an existing atom: nothing is created on the server.
    const Atom a = x.atome(affichage_, nom, True);
    if (a != None) x.voyant_nomme(affichage_, a, True, allume, False, nullptr);
}

}  // namespace systemepc::plateforme::x11
