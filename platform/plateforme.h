// The services every system gives the instrument: the local clock, a read
// of the host's memory that cannot fault, and storage of the calling thread.
// One implementation per system (platform/windows/, platform/linux/); the
// tests' stand-in is a third.
#pragma once
#include <cstddef>
#include <cstdint>

namespace systemepc::platform {

struct heure_locale {
    std::uint16_t annee, mois, jour;
    std::uint16_t heure, minute, seconde, milliseconde;
};

// The local date and time, to the millisecond.
heure_locale lire_heure_locale() noexcept;

// Copies memory of this process that the caller named, without faulting:
// false when it is not all readable.
bool lire_memoire(const void* adresse, void* destination, std::size_t taille) noexcept;

// The calling thread's own block of taille_memoire_du_fil bytes, aligned for
// a double and zero when first made, on the thread's first need. It goes
// back to the system when the thread ends or the library is unloaded, and
// nothing else runs then. nullptr when the system has no memory or
// per-thread slot left for it.
inline constexpr std::size_t taille_memoire_du_fil = 512;
void* memoire_du_fil() noexcept;

}  // namespace systemepc::platform
