// The interface's constants, each stated once: the error values an operation
// answers for a channel it does not serve, the constant that stdeas and ceas
// answer instead of reading a channel, and the library's file name on each
// system. The library, sonde (its checks
// and its help) and the declarations generator (the C header, the Pascal
// unit, the Python module, README's table) all read them here.
#pragma once
#include <cstdint>

namespace systemepc::table {
inline constexpr std::uint16_t erreur_entiere = 777;  // integer results
inline constexpr double erreur_reelle = -777.0;       // real results
inline constexpr float valeur_eas = 77.77f;           // bits 0x429B8A3D
// The library's file on each system.
inline constexpr const char* nom_bibliotheque_windows = "systemepc.dll";
inline constexpr const char* nom_bibliotheque_linux = "libsystemepc.so";
}  // namespace systemepc::table
