// Texts as sonde shows them: the library's Windows-1252 texts turned into
// UTF-8, and numbers written so that they read back to the same value.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sonde {

std::string vers_utf8(const char* texte_1252);
std::string depuis_ansi(std::string_view texte);  // the system's ANSI code page (paths; on Linux as they are)

std::string nombre(double x);  // shortest text that reads back to x
std::string nombre(float x);
std::string nombre(std::uint64_t n);

// Characters, not bytes, of a UTF-8 text: for aligning columns.
std::size_t largeur(std::string_view utf8);
// The text padded with spaces to `l` characters.
std::string colonne(const std::string& utf8, std::size_t l);
// The first `l` characters of the text.
std::string tronquer(const std::string& utf8, std::size_t l);

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and
// back (H. Hinnant's algorithms, exact for every year of an int).
struct date_civile {
    long long annee;
    unsigned mois, jour;
};
long long jours_depuis_civil(long long a, unsigned m, unsigned j);
date_civile civil_depuis_jours(long long z);
inline constexpr long long ms_jour = 86400000;

}  // namespace sonde
