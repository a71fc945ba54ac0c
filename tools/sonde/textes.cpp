/*
 * Turns Windows code-page text into UTF-8 and numbers into text, then pads UTF-8 strings to align
 * columns. Both conversions share one helper that goes through UTF-16. Padding counts code points,
 * not bytes.
 */
#include "tools/sonde/textes.h"

#include <windows.h>

#include <charconv>
#include <cstring>
#include <vector>

namespace sonde {

namespace {

std::string convertir(std::string_view texte, UINT page) {
    // MultiByteToWideChar rejects a zero length, so empty input returns early.
    if (texte.empty()) return {};
    const int n = static_cast<int>(texte.size());
    const int larges = MultiByteToWideChar(page, 0, texte.data(), n, nullptr, 0);
    std::vector<wchar_t> l(static_cast<std::size_t>(larges));
    MultiByteToWideChar(page, 0, texte.data(), n, l.data(), larges);
    const int octets = WideCharToMultiByte(CP_UTF8, 0, l.data(), larges, nullptr, 0, nullptr, nullptr);
    std::string u(static_cast<std::size_t>(octets), '\0');
    WideCharToMultiByte(CP_UTF8, 0, l.data(), larges, u.data(), octets, nullptr, nullptr);
    return u;
}

template <class T>
std::string ecrire(T x) {
    char tampon[64];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, x).ptr;
    return std::string(tampon, fin);
}

}  // namespace

std::string vers_utf8(const char* texte_1252) { return texte_1252 ? convertir(texte_1252, 1252) : std::string(); }
std::string depuis_ansi(std::string_view texte) { return convertir(texte, CP_ACP); }

std::string nombre(double x) { return ecrire(x); }
// Kept apart from double because shortest round-trip digits depend on the type: 0.1f gives "0.1",
// but widened to double it would give "0.10000000149011612".
std::string nombre(float x) { return ecrire(x); }
std::string nombre(std::uint64_t n) { return ecrire(n); }

std::size_t largeur(std::string_view utf8) {
    std::size_t n = 0;
    for (const unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string colonne(const std::string& utf8, std::size_t l) {
    const auto n = largeur(utf8);
    // The test prevents unsigned wraparound; longer text is returned uncut.
    return utf8 + std::string(n < l ? l - n : 0, ' ');
}

}  // namespace sonde
