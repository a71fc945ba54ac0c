// The thin layer over the X keyboard extension: libX11 loaded on first use,
// one connection to the display named by DISPLAY per session.
#pragma once
#include <mutex>

struct _XDisplay;

namespace systemepc::plateforme::x11 {

// A connection to the X display named by DISPLAY, open for the life of the
// object. Sessions follow one another: while one is open, Xlib's process-wide
// I/O-error handler is ours for this connection (the host's other connections
// still reach the host's handler) and it is given back at the close. Errors on
// the connection are dropped; a server that goes away once the connection is
// open leaves the calls failing: nothing is printed and the process goes on.
class session {
public:
    session() noexcept;
    ~session();
    session(const session&) = delete;
    session& operator=(const session&) = delete;

    // False without DISPLAY, without a loadable libX11, or when the display does not answer.
    explicit operator bool() const noexcept { return affichage_ != nullptr; }

    // XkbGetIndicatorState of the core keyboard: bit i for indicator i; false when it fails.
    bool etat_voyants(unsigned& etat) noexcept;
    // XkbKeysymToModifiers: the real modifiers a keysym is bound to, 0 when none.
    unsigned modificateurs_de(unsigned long symbole) noexcept;
    // XkbLockModifiers on the core keyboard.
    void verrouiller(unsigned masque, unsigned valeurs) noexcept;
    // XkbSetNamedIndicator on an indicator the server already names; nothing when it names none.
    void regler_voyant_nomme(const char* nom, bool allume) noexcept;

private:
    std::unique_lock<std::mutex> tour_;
    _XDisplay* affichage_ = nullptr;
};

}  // namespace systemepc::plateforme::x11
