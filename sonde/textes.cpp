// Texts as sonde shows them: numbers that read back the same, widths, dates
// (sonde/textes.h); the system's code pages in systeme_windows.cpp and systeme_linux.cpp.
#include "sonde/textes.h"

#include <charconv>
#include <chrono>
#include <cstring>
#include <vector>

namespace sonde {

namespace {

template <class T> std::string ecrire(T x) {
    char tampon[64];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, x).ptr;
    return std::string(tampon, fin);
}

}  // namespace

std::string nombre(double x) { return ecrire(x); }
std::string nombre(float x) { return ecrire(x); }
std::string nombre(std::uint64_t n) { return ecrire(n); }

std::size_t largeur(std::string_view utf8) {
    std::size_t n = 0;
    for (const unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string tronquer(const std::string& utf8, std::size_t l) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && n++ == l) return utf8.substr(0, i);
    return utf8;
}

std::string colonne(const std::string& utf8, std::size_t l) {
    const auto n = largeur(utf8);
    return utf8 + std::string(n < l ? l - n : 0, ' ');
}

std::string hexadecimal(std::uint16_t v) {
    static constexpr char chiffres[] = "0123456789ABCDEF";
    std::string t = "0x";
    for (int d = 12; d >= 0; d -= 4) t += chiffres[(v >> d) & 0xF];
    return t;
}

long long jours_depuis_civil(long long a, unsigned m, unsigned j) {
    using namespace std::chrono;
    const year_month_day d{year{static_cast<int>(a)}, month{m}, day{j}};
    return sys_days{d}.time_since_epoch().count();
}

date_civile civil_depuis_jours(long long z) {
    using namespace std::chrono;
    const year_month_day d{sys_days{days{z}}};
    return {static_cast<int>(d.year()), static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day())};
}

}  // namespace sonde
