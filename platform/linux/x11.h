// The thin layer over the X server's keyboard extension, spoken through
// libxcb loaded on first use: one connection to the display named by
// DISPLAY per session. libxcb is there wherever libX11 is (Xlib is built on
// it), and unlike Xlib it never ends the process or prints anything when the
// server goes away: the connection's requests then simply fail.
#pragma once
#include <signal.h>

#include <cstdint>

struct xcb_connection_t;

namespace systemepc::platform::x11 {

// libxcb writes to the server's socket with writev: to a server gone, that
// raises SIGPIPE, whose default action ends the host. While it lives, the
// calling thread holds SIGPIPE blocked; one raised meanwhile (none was
// pending before) is taken back, and the thread's mask and errno are given
// back as they were.
class sans_sigpipe {
public:
    sans_sigpipe() noexcept;
    ~sans_sigpipe();
    sans_sigpipe(const sans_sigpipe&) = delete;
    sans_sigpipe& operator=(const sans_sigpipe&) = delete;

private:
    sigset_t masque_hote_;
    bool deja_en_attente_;
};

// A connection to the X display named by DISPLAY, open for the life of the
// object; when it closes, the server has carried out the changes asked.
class session {
public:
    session() noexcept;
    ~session();
    session(const session&) = delete;
    session& operator=(const session&) = delete;

    // False without DISPLAY, without a loadable libxcb, when the display does
    // not answer or has no keyboard extension.
    explicit operator bool() const noexcept { return connexion_ != nullptr; }

    // The indicator state of the core keyboard: bit i for indicator i; false when it fails.
    bool etat_voyants(std::uint32_t& etat) noexcept;
    // The real modifiers a keysym's keys are bound to, 0 when none.
    unsigned modificateurs_de(std::uint32_t symbole) noexcept;
    // Locks (valeurs) or unlocks the modifiers of masque on the core keyboard.
    void verrouiller(unsigned masque, unsigned valeurs) noexcept;
    // Switches the indicator the server knows by this name; nothing when it knows none.
    void regler_voyant_nomme(const char* nom, bool allume) noexcept;

private:
    sans_sigpipe sans_sigpipe_;  // first made, last gone: around every write to the server
    xcb_connection_t* connexion_ = nullptr;
    bool change_ = false;
};

}  // namespace systemepc::platform::x11
