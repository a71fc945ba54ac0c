// The services every system gives the instrument: the local clock, and a
// read of the host's memory that cannot fault. One implementation per
// system (platform/windows/, platform/linux/); the tests' stand-in is a third.
#pragma once
#include <cstddef>
#include <cstdint>

namespace systemepc::plateforme {

struct heure_locale {
    std::uint16_t annee, mois, jour;
    std::uint16_t heure, minute, seconde, milliseconde;
};

// The local date and time, to the millisecond.
heure_locale lire_heure_locale() noexcept;

// Copies memory of this process that the caller named, without faulting:
// false when it is not all readable.
bool lire_memoire(const void* adresse, void* destination, std::size_t taille) noexcept;

}  // namespace systemepc::plateforme
