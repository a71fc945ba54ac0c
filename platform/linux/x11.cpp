// The X server's keyboard extension over libxcb loaded on first use (platform/linux/x11.h).
#include "platform/linux/x11.h"

#include "platform/linux/glibc.h"

#include <X11/Xproto.h>
#include <X11/extensions/XKB.h>
#include <X11/extensions/XKBproto.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace systemepc::platform::x11 {
namespace {

struct fonctions_xcb {
    void* bibliotheque;
    xcb_connection_t* (*connecter)(const char*, int*);
    int (*en_erreur)(xcb_connection_t*);
    void (*deconnecter)(xcb_connection_t*);
    unsigned (*envoyer)(xcb_connection_t*, int, iovec*, const xcb_protocol_request_t*);
    void* (*attendre)(xcb_connection_t*, unsigned, xcb_generic_error_t**);
    const xcb_setup_t* (*preparation)(xcb_connection_t*);
};

fonctions_xcb x;  // all null until libxcb is loaded with every function
pthread_once_t chargement = PTHREAD_ONCE_INIT;

template <class F> bool lier(void* bibliotheque, F& f, const char* nom) noexcept {
    f = reinterpret_cast<F>(dlsym(bibliotheque, nom));
    return f != nullptr;
}

void charger() noexcept {
    void* b = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    const bool complet = b && lier(b, x.connecter, "xcb_connect") && lier(b, x.en_erreur, "xcb_connection_has_error") &&
                         lier(b, x.deconnecter, "xcb_disconnect") && lier(b, x.envoyer, "xcb_send_request") &&
                         lier(b, x.attendre, "xcb_wait_for_reply") && lier(b, x.preparation, "xcb_get_setup");
    if (complet) {
        x.bibliotheque = b;
        return;
    }
    if (b) dlclose(b);
    x = {};
    dlerror();  // the host's next dlerror() says nothing of this failure
}

// At unload the library gives libxcb back; nothing else of its own runs then.
__attribute__((destructor)) void rendre_xcb() noexcept {
    if (x.bibliotheque) dlclose(x.bibliotheque);
}

xcb_extension_t clavier_x = {"XKEYBOARD", 0};
constexpr std::uint16_t clavier_principal = XkbUseCoreKbd;

// The requests as the protocol lays them out; xcb fills in the opcodes and the length.
struct utiliser_extension {
    std::uint8_t majeur = 0, mineur = X_kbUseExtension;
    std::uint16_t longueur = 0;
    std::uint16_t version_majeure = XkbMajorVersion, version_mineure = XkbMinorVersion;
};
static_assert(sizeof(utiliser_extension) == sz_xkbUseExtensionReq);

struct lire_etat_voyants {
    std::uint8_t majeur = 0, mineur = X_kbGetIndicatorState;
    std::uint16_t longueur = 0;
    std::uint16_t peripherique = clavier_principal, bourrage = 0;
};
static_assert(sizeof(lire_etat_voyants) == sz_xkbGetIndicatorStateReq);

struct verrouiller_modificateurs {
    std::uint8_t majeur = 0, mineur = X_kbLatchLockState;
    std::uint16_t longueur = 0;
    std::uint16_t peripherique = clavier_principal;
    std::uint8_t modificateurs_touches, modificateurs_verrouilles;
    std::uint8_t verrouiller_groupe = 0, groupe_verrouille = 0;
    std::uint8_t modificateurs_enclenches_touches = 0, modificateurs_enclenches = 0, bourrage = 0;
    std::uint8_t enclencher_groupe = 0;
    std::int16_t groupe_enclenche = 0;
};
static_assert(sizeof(verrouiller_modificateurs) == sz_xkbLatchLockStateReq);

struct regler_indicateur_nomme {
    std::uint8_t majeur = 0, mineur = X_kbSetNamedIndicator;
    std::uint16_t longueur = 0;
    std::uint16_t peripherique = clavier_principal;
    std::uint16_t classe = XkbDfltXIClass, identifiant = XkbDfltXIId, bourrage = 0;
    std::uint32_t indicateur;
    std::uint8_t regler_etat = 1, allume, regler_carte = 0, creer_carte = 0;
    std::uint8_t bourrage2 = 0, drapeaux = 0, quels_groupes = 0, groupes = 0, quels_modificateurs = 0;
    std::uint8_t modificateurs_reels = 0;
    std::uint16_t modificateurs_virtuels = 0;
    std::uint32_t controles = 0;
};
static_assert(sizeof(regler_indicateur_nomme) == sz_xkbSetNamedIndicatorReq);

// Core requests: the opcode is the first byte.
struct interner_atome {
    std::uint8_t code = X_InternAtom, seulement_existant = 1;
    std::uint16_t longueur = 0;
    std::uint16_t longueur_nom, bourrage = 0;
    char nom[32];  // padded to a multiple of 4 bytes
};
struct lire_focalisation {  // GetInputFocus, the cheapest round trip
    std::uint8_t code = X_GetInputFocus, bourrage = 0;
    std::uint16_t longueur = 0;
};
struct lire_carte_modificateurs {
    std::uint8_t code = X_GetModifierMapping, bourrage = 0;
    std::uint16_t longueur = 0;
};
struct lire_carte_clavier {
    std::uint8_t code = X_GetKeyboardMapping, bourrage = 0;
    std::uint16_t longueur = 0;
    std::uint8_t premiere_touche, nombre;
    std::uint16_t bourrage2 = 0;
};

// Sends a request of `taille` bytes (a multiple of 4): its sequence number,
// 0 when it could not be sent.
unsigned envoyer(xcb_connection_t* c, xcb_extension_t* extension, std::uint8_t code, bool sans_reponse, void* requete,
                 std::size_t taille) noexcept {
    iovec parties[3];  // xcb may use the two slots before the request
    parties[2] = {requete, taille};
    const xcb_protocol_request_t r{1, extension, code, static_cast<std::uint8_t>(sans_reponse)};
    return x.envoyer(c, sans_reponse ? 0 : XCB_REQUEST_CHECKED, parties + 2, &r);
}

// The reply to a request, null when it failed; the caller frees it.
template <class R>
R* demander(xcb_connection_t* c, xcb_extension_t* extension, std::uint8_t code, void* requete,
            std::size_t taille) noexcept {
    const unsigned numero = envoyer(c, extension, code, false, requete, taille);
    if (numero == 0) return nullptr;
    xcb_generic_error_t* erreur = nullptr;
    void* reponse = x.attendre(c, numero, &erreur);
    std::free(erreur);
    return static_cast<R*>(reponse);
}

// Replies as the protocol lays them out (32 bytes, then the lists).
struct reponse_utiliser_extension {
    std::uint8_t type, prise_en_charge;
    std::uint16_t numero;
    std::uint32_t longueur;
    std::uint16_t version_majeure, version_mineure;
    std::uint8_t bourrage[20];
};
struct reponse_etat_voyants {
    std::uint8_t type, peripherique;
    std::uint16_t numero;
    std::uint32_t longueur, etat;
    std::uint8_t bourrage[20];
};
struct reponse_atome {
    std::uint8_t type, bourrage;
    std::uint16_t numero;
    std::uint32_t longueur, atome;
    std::uint8_t bourrage2[20];
};
struct reponse_carte {  // modifier mapping: keycodes; keyboard mapping: keysyms
    std::uint8_t type, par_element;
    std::uint16_t numero;
    std::uint32_t longueur;
    std::uint8_t bourrage[24];
};
static_assert(sizeof(reponse_utiliser_extension) == 32 && sizeof(reponse_etat_voyants) == 32 &&
              sizeof(reponse_atome) == 32 && sizeof(reponse_carte) == 32);

template <class R> struct liberee {
    R* r;
    ~liberee() { std::free(r); }
    R* operator->() const { return r; }
    explicit operator bool() const { return r != nullptr; }
};

sigset_t seul_sigpipe() noexcept {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    return pipe;
}

}  // namespace

sans_sigpipe::sans_sigpipe() noexcept {
    const int errno_hote = errno;
    const sigset_t pipe = seul_sigpipe();
    pthread_sigmask(SIG_BLOCK, &pipe, &masque_hote_);
    sigset_t en_attente;
    sigpending(&en_attente);
    deja_en_attente_ = sigismember(&en_attente, SIGPIPE) == 1;
    errno = errno_hote;
}

sans_sigpipe::~sans_sigpipe() {
    const int errno_hote = errno;
    sigset_t en_attente;
    if (!deja_en_attente_ && sigpending(&en_attente) == 0 && sigismember(&en_attente, SIGPIPE) == 1) {
        const sigset_t pipe = seul_sigpipe();
        const timespec aussitot{};
        while (sigtimedwait(&pipe, nullptr, &aussitot) < 0 && errno == EINTR) {}
    }
    pthread_sigmask(SIG_SETMASK, &masque_hote_, nullptr);
    errno = errno_hote;
}

session::session() noexcept {
    const char* nom = std::getenv("DISPLAY");
    if (!nom || !*nom) return;  // no display: nothing to load
    pthread_once(&chargement, charger);
    if (!x.bibliotheque) return;
    xcb_connection_t* c = x.connecter(nullptr, nullptr);
    // A failed connection is still an object to give back.
    utiliser_extension u;
    const liberee<reponse_utiliser_extension> r{
        x.en_erreur(c) ? nullptr : demander<reponse_utiliser_extension>(c, &clavier_x, u.mineur, &u, sizeof u)};
    if (r && r->prise_en_charge) connexion_ = c;
    else x.deconnecter(c);
}

session::~session() {
    if (!connexion_) return;
    // A round trip once the changes are sent: the server has made them when the call returns.
    if (change_) {
        lire_focalisation q;
        std::free(demander<xcb_generic_reply_t>(connexion_, nullptr, q.code, &q, sizeof q));
    }
    x.deconnecter(connexion_);
}

bool session::etat_voyants(std::uint32_t& etat) noexcept {
    lire_etat_voyants q;
    const liberee<reponse_etat_voyants> r{
        demander<reponse_etat_voyants>(connexion_, &clavier_x, q.mineur, &q, sizeof q)};
    if (r) etat = r->etat;
    return static_cast<bool>(r);
}

unsigned session::modificateurs_de(std::uint32_t symbole) noexcept {
    lire_carte_modificateurs qm;
    const liberee<reponse_carte> m{demander<reponse_carte>(connexion_, nullptr, qm.code, &qm, sizeof qm)};
    const xcb_setup_t* s = x.preparation(connexion_);
    if (!m || !s || s->max_keycode < s->min_keycode) return 0;
    lire_carte_clavier qc;
    qc.premiere_touche = s->min_keycode;
    qc.nombre = static_cast<std::uint8_t>(s->max_keycode - s->min_keycode + 1);
    const liberee<reponse_carte> k{demander<reponse_carte>(connexion_, nullptr, qc.code, &qc, sizeof qc)};
    if (!k) return 0;
    // Modifier i holds par_element keycodes; each keycode par_element keysyms.
    const auto* touches = reinterpret_cast<const std::uint8_t*>(m.r + 1);
    const auto* symboles = reinterpret_cast<const std::uint32_t*>(k.r + 1);
    const std::size_t nb_symboles = std::size_t{k->longueur};  // 4-byte units, one keysym each
    unsigned masque = 0;
    for (unsigned i = 0; i < 8; ++i)
        for (unsigned j = 0; j < m->par_element; ++j) {
            const unsigned touche = touches[i * m->par_element + j];
            if (touche < s->min_keycode || touche > s->max_keycode) continue;
            for (unsigned l = 0; l < k->par_element; ++l) {
                const std::size_t n = (touche - s->min_keycode) * std::size_t{k->par_element} + l;
                if (n < nb_symboles && symboles[n] == symbole) masque |= 1u << i;
            }
        }
    return masque;
}

void session::verrouiller(unsigned masque, unsigned valeurs) noexcept {
    verrouiller_modificateurs q;
    q.modificateurs_touches = static_cast<std::uint8_t>(masque);
    q.modificateurs_verrouilles = static_cast<std::uint8_t>(valeurs & masque);
    change_ = envoyer(connexion_, &clavier_x, q.mineur, true, &q, sizeof q) != 0;
}

void session::regler_voyant_nomme(const char* nom, bool allume) noexcept {
    // Only an existing atom: nothing is created on the server.
    interner_atome qa;
    const std::size_t n = std::strlen(nom);
    if (n >= sizeof qa.nom) return;
    std::memset(qa.nom, 0, sizeof qa.nom);
    std::memcpy(qa.nom, nom, n);
    qa.longueur_nom = static_cast<std::uint16_t>(n);
    const liberee<reponse_atome> a{
        demander<reponse_atome>(connexion_, nullptr, qa.code, &qa, 8 + ((n + 3) & ~std::size_t{3}))};
    if (!a || a->atome == 0) return;
    regler_indicateur_nomme q;
    q.indicateur = a->atome;
    q.allume = allume;
    change_ = envoyer(connexion_, &clavier_x, q.mineur, true, &q, sizeof q) != 0;
}

}  // namespace systemepc::platform::x11
