// Texts as sonde shows them: Windows-1252 to UTF-8, numbers that read back the same (sonde/textes.h).
#include "sonde/textes.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <charconv>
#include <cstring>
#include <vector>

namespace sonde {

namespace {

#ifdef _WIN32
std::string convertir(std::string_view texte, UINT page) {
    // MultiByteToWideChar fails on a length of zero, so an empty text is answered before either
    // conversion.
    if (texte.empty()) return {};
    const int n = static_cast<int>(texte.size());
    // Each conversion is called twice: without a buffer to learn the size, then to fill one of
    // exactly that size. The length is passed explicitly, so no terminating null is needed in the
    // input or counted in the result.
    const int larges = MultiByteToWideChar(page, 0, texte.data(), n, nullptr, 0);
    std::vector<wchar_t> l(static_cast<std::size_t>(larges));
    MultiByteToWideChar(page, 0, texte.data(), n, l.data(), larges);
    const int octets = WideCharToMultiByte(CP_UTF8, 0, l.data(), larges, nullptr, 0, nullptr, nullptr);
    std::string u(static_cast<std::size_t>(octets), '\0');
    WideCharToMultiByte(CP_UTF8, 0, l.data(), larges, u.data(), octets, nullptr, nullptr);
    return u;
}
#else
// Windows-1252 to UTF-8 by its table: 0x80 to 0x9F are the code page's own
// (five of them unassigned, shown as U+FFFD), the rest Latin-1.
std::string depuis_1252(std::string_view texte) {
    static constexpr char16_t de_80_a_9f[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                                0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string u;
    for (const unsigned char c : texte) {
        // c is unsigned, so bytes from 0x80 up index the table instead of turning negative. Every
        // point fits in 16 bits, hence three UTF-8 bytes at most.
        const unsigned point = c >= 0x80 && c < 0xA0 ? de_80_a_9f[c - 0x80] : c;
        if (point < 0x80) {
            u += static_cast<char>(point);
        } else if (point < 0x800) {
            // Top bits in the lead byte, low six in the next: 0xE9 gives 0xC3 0xA9.
            u += static_cast<char>(0xC0 | point >> 6);
            u += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            u += static_cast<char>(0xE0 | point >> 12);
            u += static_cast<char>(0x80 | (point >> 6 & 0x3F));
            u += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return u;
}
#endif

template <class T> std::string ecrire(T x) {
    char tampon[64];
    // to_chars ignores the locale and writes no terminating null; the end pointer gives the
    // length.
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, x).ptr;
    return std::string(tampon, fin);
}

}  // namespace

#ifdef _WIN32
std::string vers_utf8(const char* texte_1252) { return texte_1252 ? convertir(texte_1252, 1252) : std::string(); }
std::string depuis_ansi(std::string_view texte) { return convertir(texte, CP_ACP); }
#else
std::string vers_utf8(const char* texte_1252) { return texte_1252 ? depuis_1252(texte_1252) : std::string(); }
std::string depuis_ansi(std::string_view texte) { return std::string(texte); }  // paths are the system's bytes
#endif

std::string nombre(double x) { return ecrire(x); }
std::string nombre(float x) { return ecrire(x); }
std::string nombre(std::uint64_t n) { return ecrire(n); }

// Counts the bytes that are not UTF-8 continuations (10xxxxxx), so 0xC3 0xA9 counts once.
std::size_t largeur(std::string_view utf8) {
    std::size_t n = 0;
    for (const unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Cuts just before the lead byte of character number l, counted from 0, so no character is split:
// "aéb" with l = 2 gives the three bytes of "aé". A shorter text comes back whole.
std::string tronquer(const std::string& utf8, std::size_t l) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && n++ == l) return utf8.substr(0, i);
    return utf8;
}

// A text already wider than l is returned uncut; the test keeps the unsigned subtraction from
// wrapping.
std::string colonne(const std::string& utf8, std::size_t l) {
    const auto n = largeur(utf8);
    return utf8 + std::string(n < l ? l - n : 0, ' ');
}

long long jours_depuis_civil(long long a, unsigned m, unsigned j) {
    a -= m <= 2;
    const long long ere = (a >= 0 ? a : a - 399) / 400;
    const unsigned ae = static_cast<unsigned>(a - ere * 400);
    const unsigned jour_annee = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + j - 1;
    return ere * 146097 + static_cast<long long>(ae * 365 + ae / 4 - ae / 100 + jour_annee) - 719468;
}

date_civile civil_depuis_jours(long long z) {
    z += 719468;
    const long long ere = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned je = static_cast<unsigned>(z - ere * 146097);
    const unsigned ae = (je - je / 1460 + je / 36524 - je / 146096) / 365;
    const unsigned ja = je - (365 * ae + ae / 4 - ae / 100), mp = (5 * ja + 2) / 153;
    const unsigned jour = ja - (153 * mp + 2) / 5 + 1, mois = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<long long>(ae) + ere * 400 + (mois <= 2), mois, jour};
}

}  // namespace sonde
