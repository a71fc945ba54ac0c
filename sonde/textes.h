// Texts as sonde shows them: the library's Windows-1252 texts turned into
// UTF-8, and numbers written so that they read back to the same value.
#pragma once
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace sonde {

std::string vers_utf8(const char* texte_1252);
std::string depuis_ansi(std::string_view texte);  // the system's ANSI code page (paths; on Linux as they are)

std::string nombre(double x);  // shortest text that reads back to x
std::string nombre(float x);
std::string nombre(std::uint64_t n);
// Whether the whole of t, not empty, reads as a number, put in v.
template <class T> bool lire_tout(std::string_view t, T& v) {
    const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && fin == t.data() + t.size() && !t.empty();
}

// Characters, not bytes, of a UTF-8 text: for aligning columns.
std::size_t largeur(std::string_view utf8);
// The text padded with spaces to `l` characters.
std::string colonne(const std::string& utf8, std::size_t l);
// The first `l` characters of the text.
std::string tronquer(const std::string& utf8, std::size_t l);

// "0x014C": a 16-bit field of a file header.
std::string hexadecimal(std::uint16_t v);

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and
// back, by std::chrono (years -32767 to 32767).
struct date_civile {
    long long annee;
    unsigned mois, jour;
};
long long jours_depuis_civil(long long a, unsigned m, unsigned j);
date_civile civil_depuis_jours(long long z);
inline constexpr long long ms_jour = 86400000;
// The day (since 1970) and the milliseconds into it of a time in milliseconds since 1970.
inline std::pair<long long, long long> jour_et_ms(long long ms) {
    const long long dans_jour = ((ms % ms_jour) + ms_jour) % ms_jour;
    return {(ms - dans_jour) / ms_jour, dans_jour};
}

}  // namespace sonde
