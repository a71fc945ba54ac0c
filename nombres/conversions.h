// Number <-> text conversions of the text entries: the parser
// (nombres/lecture.cpp) and the formatter (nombres/ecriture.cpp), both on
// integers and bits only, through the power table of nombres/puissances.h.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

namespace systemepc::nombres {
inline constexpr std::size_t longueur_texte_nombre = 23;
// Text (NUL-terminated, Windows-1252 bytes, any length; nullptr reads as "") to binary64. Never fails.
// The bits cross the function boundary (see channels/channels.h).
namespace par_bits {
std::uint64_t texte_vers_nombre(const char* texte) noexcept;
}
inline double texte_vers_nombre(const char* texte) noexcept {
    return std::bit_cast<double>(par_bits::texte_vers_nombre(texte));
}
// Binary64 to exactly 23 characters plus a terminating NUL, written into `texte`.
void nombre_vers_texte(double x, char (&texte)[longueur_texte_nombre + 1]) noexcept;
}  // namespace systemepc::nombres
