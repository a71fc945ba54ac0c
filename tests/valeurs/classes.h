// The classes of binary64 and binary32 values that every result path is
// driven through, with what each must come back as. The expectations are
// written-out bit patterns and the processor's own conversions (SSE's or
// ARM's narrowing in a rounding mode, the x87 unit's loads and stores), never
// the library's code.
#pragma once
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace classes_valeurs {

struct reel {
    const char* nom;
    std::uint64_t bits;
};

// Binary64 values, kept bit for bit by sad and rsad; some narrow to binary32
// differently in each rounding mode (nearest, down, up, toward zero).
inline constexpr reel reels[] = {
    {"+0", 0x0000000000000000},
    {"-0", 0x8000000000000000},
    {"least subnormal", 0x0000000000000001},
    {"-least subnormal", 0x8000000000000001},
    {"greatest subnormal", 0x000FFFFFFFFFFFFF},
    {"least normal", 0x0010000000000000},
    {"greatest finite", 0x7FEFFFFFFFFFFFFF},
    {"-greatest finite", 0xFFEFFFFFFFFFFFFF},
    {"+infinity", 0x7FF0000000000000},
    {"-infinity", 0xFFF0000000000000},
    {"quiet NaN, payload", 0x7FF9234567ABCDEF},
    {"-quiet NaN, payload in the low bit", 0xFFF8000000000001},
    {"signalling NaN", 0x7FF4000000000001},
    {"-signalling NaN, payload in the low bit", 0xFFF0000000000001},
    {"1 + 3*2^-25 (binary32: 1 + 2^-23 or 1)", 0x3FF0000018000000},
    {"-(1 + 3*2^-25)", 0xBFF0000018000000},
    {"1e-300 (binary32: 0 or 2^-149)", 0x01A56E1FC2F8F359},
    {"-1e-300", 0x81A56E1FC2F8F359},
    {"1.5 * 2^-149 (binary32: a tie between subnormals)", 0x36A8000000000000},
    {"halfway from the greatest finite binary32 to 2^128", 0x47EFFFFFF0000000},
};

struct simple {
    const char* nom;
    std::uint32_t bits;
    std::uint64_t elargi;  // the same value as a binary64 (a signalling NaN stays one)
};

inline constexpr simple simples[] = {
    {"+0", 0x00000000, 0x0000000000000000},
    {"-0", 0x80000000, 0x8000000000000000},
    {"least subnormal", 0x00000001, 0x36A0000000000000},
    {"-least subnormal", 0x80000001, 0xB6A0000000000000},
    {"greatest subnormal", 0x007FFFFF, 0x380FFFFFC0000000},
    {"least normal", 0x00800000, 0x3810000000000000},
    {"greatest finite", 0x7F7FFFFF, 0x47EFFFFFE0000000},
    {"+infinity", 0x7F800000, 0x7FF0000000000000},
    {"-infinity", 0xFF800000, 0xFFF0000000000000},
    {"quiet NaN, payload", 0x7FC12345, 0x7FF82468A0000000},
    {"signalling NaN", 0x7FA00001, 0x7FF4000020000000},
    {"-signalling NaN", 0xFF800001, 0xFFF0000020000000},
};

// A value as it is written: a binary64, and the binary32 it came from if any.
struct ecrite {
    std::string nom;
    std::uint64_t reel;
    bool de_simple;
    std::uint32_t simple;
};
inline std::vector<ecrite> valeurs_ecrites() {
    std::vector<ecrite> v;
    for (const auto& r : reels) v.push_back({std::string("binary64 ") + r.nom, r.bits, false, 0});
    for (const auto& s : simples) v.push_back({std::string("binary32 ") + s.nom, s.elargi, true, s.bits});
    return v;
}

// The host's floating-point states: a C host, a Free Pascal one (invalid,
// zero-divide and overflow unmasked) and one with every exception but inexact
// unmasked; each is taken in every rounding mode. On x86 the x87 control word
// and MXCSR; on ARM the control bits of FPCR (aarch64) or FPSCR (armhf), whose
// trap enables (bits 8-12, 15) read as zero on cores that cannot trap.
struct etat_hote {
    const char* nom;
    std::uint16_t cw;
    std::uint32_t mxcsr;
    std::uint32_t controle_arm;
};
inline constexpr etat_hote etats_hote[] = {
    {"C", 0x037F, 0x1F80, 0},
    {"Pascal", 0x1372, 0x1900, 0x0700},
    {"all but inexact unmasked", 0x1360, 0x1000, 0x8F00},
};
// ARM's rounding field (bits 22-23) for mode m (0 nearest, 1 down, 2 up, 3 toward zero).
inline std::uint32_t mode_arm(int m) { return static_cast<std::uint32_t>(m == 1 ? 2 : m == 2 ? 1 : m) << 22; }
// e in rounding mode m on the unit whose mode the library follows (the x87
// unit when x87 is true, else MXCSR); the other unit in another mode.
inline etat_hote en_mode(etat_hote e, int m, bool x87) {
    const int autre = 3 - m;
    e.cw = static_cast<std::uint16_t>((e.cw & ~0x0C00) | (x87 ? m : autre) << 10);
    e.mxcsr = (e.mxcsr & ~0x6000u) | static_cast<std::uint32_t>(x87 ? autre : m) << 13;
    e.controle_arm = (e.controle_arm & ~(3u << 22)) | mode_arm(m);
    return e;
}

// The shortest text that reads back as b, rounded to nearest (finite b).
inline std::string texte(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, 8);
    char t[40];
    const auto r = std::to_chars(t, t + sizeof t, x);
    return std::string(t, r.ptr);
}

inline bool nan64(std::uint64_t b) { return (b << 1) > (std::uint64_t{0x7FF} << 53); }
inline bool fini64(std::uint64_t b) { return ((b >> 52) & 0x7FF) != 0x7FF; }
inline bool nan32(std::uint32_t b) { return (b << 1) > (std::uint32_t{0xFF} << 24); }

// What a value becomes where it is quietened: the same bits, a NaN's quiet bit set.
inline std::uint64_t quiet64(std::uint64_t b) { return nan64(b) ? b | std::uint64_t{1} << 51 : b; }
inline std::uint32_t quiet32(std::uint32_t b) { return nan32(b) ? b | std::uint32_t{1} << 22 : b; }

#if defined(__i386__) || defined(__x86_64__)
// SSE's narrowing of a binary64 in rounding mode m (0 nearest, 1 down, 2 up,
// 3 toward zero), every exception masked, its own MXCSR given back.
inline std::uint32_t retrecir(std::uint64_t b, int m) {
    std::uint32_t csr_test = 0, r;
    const std::uint32_t csr = 0x1F80u | static_cast<std::uint32_t>(m) << 13;
    __asm__ volatile(
        "stmxcsr %0\n\tldmxcsr %2\n\tmovq %3, %%xmm7\n\tcvtsd2ss %%xmm7, %%xmm7\n\tmovd %%xmm7, %1\n\tldmxcsr %0"
        : "+m"(csr_test), "=r"(r)
        : "m"(csr), "m"(b)
        : "xmm7");
    return r;
}
#elif defined(__aarch64__)
// The unit's own narrowing (fcvt) of a binary64 in rounding mode m, with no
// flush to zero and no default NaN; FPCR and FPSR given back.
inline std::uint32_t retrecir(std::uint64_t b, int m) {
    std::uint64_t fpcr_test, fpsr_test;
    const std::uint64_t fpcr = mode_arm(m);
    double x;
    std::memcpy(&x, &b, 8);
    float r;
    __asm__ volatile("mrs %0, fpcr\n\tmrs %1, fpsr\n\tmsr fpcr, %3\n\tfcvt %s2, %d4\n\tmsr fpcr, %0\n\tmsr fpsr, %1"
                     : "=&r"(fpcr_test), "=&r"(fpsr_test), "=&w"(r)
                     : "r"(fpcr), "w"(x));
    std::uint32_t bits;
    std::memcpy(&bits, &r, 4);
    return bits;
}
#elif defined(__arm__)
// The unit's own narrowing (vcvt) of a binary64 in rounding mode m, with no
// flush to zero and no default NaN; FPSCR given back.
inline std::uint32_t retrecir(std::uint64_t b, int m) {
    std::uint32_t fpscr_test;
    const std::uint32_t fpscr = mode_arm(m);
    double x;
    std::memcpy(&x, &b, 8);
    float r;
    __asm__ volatile("vmrs %0, fpscr\n\tvmsr fpscr, %2\n\tvcvt.f32.f64 %1, %P3\n\tvmsr fpscr, %0"
                     : "=&r"(fpscr_test), "=&t"(r)
                     : "r"(fpscr), "w"(x));
    std::uint32_t bits;
    std::memcpy(&bits, &r, 4);
    return bits;
}
#endif

#if defined(__i386__) || defined(__x86_64__)

// An 80-bit x87 register as stored by fstpt.
struct image_x87 {
    unsigned char octets[10];
    std::uint64_t mantisse() const {
        std::uint64_t m;
        std::memcpy(&m, octets, 8);
        return m;
    }
    unsigned exposant() const { return (octets[8] | octets[9] << 8) & 0x7FFF; }
    bool operator==(const image_x87& o) const { return std::memcmp(octets, o.octets, 10) == 0; }
};

// The encodings the x87 unit refuses as operands: an unnormal, a
// pseudo-denormal, a pseudo-infinity or pseudo-NaN.
inline const char* sorte_x87(const image_x87& i) {
    const bool entier = i.mantisse() >> 63;
    const bool fraction = (i.mantisse() << 1) != 0;
    if (i.exposant() == 0) return entier ? "pseudo-denormal" : fraction ? "denormal" : "zero";
    if (i.exposant() == 0x7FFF) {
        if (!entier) return fraction ? "pseudo-NaN" : "pseudo-infinity";
        return fraction ? "NaN" : "infinity";
    }
    return entier ? "normal" : "unnormal";
}
inline bool valide_x87(const image_x87& i) {
    const std::string s = sorte_x87(i);
    return s != "unnormal" && s != "pseudo-denormal" && s != "pseudo-NaN" && s != "pseudo-infinity";
}

#endif

inline std::string hex(std::uint64_t b) {
    char t[24];
    std::snprintf(t, sizeof t, "%016llx", static_cast<unsigned long long>(b));
    return t;
}
#if defined(__i386__) || defined(__x86_64__)
inline std::string hex(const image_x87& i) {
    char t[32];
    std::snprintf(t, sizeof t, "%04x:%016llx", i.octets[8] | i.octets[9] << 8,
                  static_cast<unsigned long long>(i.mantisse()));
    return t;
}
#endif

// " quoi RECU instead of ATTENDU;"
template <class T> std::string ecart(const char* quoi, const T& recu, const T& attendu) {
    std::string s = " ";
    s += quoi;
    s += ' ';
    s += hex(recu);
    s += " instead of ";
    s += hex(attendu);
    s += ';';
    return s;
}

#if defined(__i386__) || defined(__x86_64__)
// The x87 unit's own load of a binary64 (fldl) or a binary32 (flds), every
// exception masked: what ST(0) holds for a result of that value, a
// signalling NaN quietened, a subnormal normalised.
inline image_x87 charger_x87_reel(std::uint64_t b) {
    image_x87 i;
    std::uint16_t cw_test = 0;
    const std::uint16_t masque = 0x037F;
    __asm__ volatile("fnstcw %0\n\tfldcw %2\n\tfldl %3\n\tfstpt %1\n\tfnclex\n\tfldcw %0"
                     : "+m"(cw_test), "=m"(i)
                     : "m"(masque), "m"(b));
    return i;
}
inline image_x87 charger_x87_simple(std::uint32_t b) {
    image_x87 i;
    std::uint16_t cw_test = 0;
    const std::uint16_t masque = 0x037F;
    __asm__ volatile("fnstcw %0\n\tfldcw %2\n\tflds %3\n\tfstpt %1\n\tfnclex\n\tfldcw %0"
                     : "+m"(cw_test), "=m"(i)
                     : "m"(masque), "m"(b));
    return i;
}

// A register stored by the host with fstpl or fstps, every exception masked:
// the bits, and the exception flags the store raised.
struct stockage {
    std::uint64_t bits;
    std::uint16_t drapeaux;
};
inline stockage stocker_x87_reel(const image_x87& i) {
    stockage s{};
    std::uint16_t cw_test = 0, sw;
    const std::uint16_t masque = 0x037F;
    __asm__ volatile("fnstcw %0\n\tfldcw %3\n\tfnclex\n\tfldt %4\n\tfstpl %1\n\tfnstsw %2\n\tfnclex\n\tfldcw %0"
                     : "+m"(cw_test), "=m"(s.bits), "=m"(sw)
                     : "m"(masque), "m"(i));
    s.drapeaux = sw & 0x3F;
    return s;
}
inline stockage stocker_x87_simple(const image_x87& i) {
    stockage s{};
    std::uint32_t b;
    std::uint16_t cw_test = 0, sw;
    const std::uint16_t masque = 0x037F;
    __asm__ volatile("fnstcw %0\n\tfldcw %3\n\tfnclex\n\tfldt %4\n\tfstps %1\n\tfnstsw %2\n\tfnclex\n\tfldcw %0"
                     : "+m"(cw_test), "=m"(b), "=m"(sw)
                     : "m"(masque), "m"(i));
    s.bits = b;
    s.drapeaux = sw & 0x3F;
    return s;
}

// What is wrong with ST(0) holding a result whose expected bits are
// `attendu` (binary32 when `simple`), or the empty text: it must be the
// unit's own load of the expected value, a valid operand of the unit, and
// store to the expected bits, a NaN quietened, with nothing raised.
inline std::string defaut_st0(const image_x87& st0, bool simple, std::uint64_t attendu) {
    const image_x87 voulu = simple ? charger_x87_simple(static_cast<std::uint32_t>(attendu))
                                   : charger_x87_reel(attendu);
    std::string d;
    if (!valide_x87(st0)) {
        d += " ST(0) is a ";
        d += sorte_x87(st0);
        d += ';';
    }
    if (!(st0 == voulu)) d += ecart("ST(0)", st0, voulu);
    const stockage s = simple ? stocker_x87_simple(st0) : stocker_x87_reel(st0);
    const std::uint64_t stocke = simple ? quiet32(static_cast<std::uint32_t>(attendu)) : quiet64(attendu);
    if (s.bits != stocke) d += ecart(simple ? "fstps gives" : "fstpl gives", s.bits, stocke);
    if (s.drapeaux) d += ecart("the store raises", std::uint64_t{s.drapeaux}, std::uint64_t{0});
    return d;
}

#endif

}  // namespace classes_valeurs
