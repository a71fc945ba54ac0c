// Fixed-capacity unsigned big integer, little-endian 32-bit words, of the
// conversions: it builds the power table at compile time and settles a
// formatted last digit exactly. Large enough for m * 2^a * 5^b at the
// extremes of binary64 (under 900 bits) and for 2^1088, the numerator of the
// negative powers of the table.
#pragma once
#include <bit>
#include <cstdint>

namespace systemepc::nombres {

using std::int64_t;
using std::uint32_t;
using std::uint64_t;

// Holds an unsigned value in mots, lowest word first, with taille counting the words in use. Zero
// has taille 0 and otherwise the top counted word is non-zero, which comparer and nombre_de_bits
// rely on. The operations work in place and do not test capacite, so callers must keep results,
// including the spare word decaler_gauche writes, within 40 words.
struct grand_entier {
    static constexpr int capacite = 40;
    uint32_t mots[capacite] = {};
    int taille = 0;

    constexpr explicit grand_entier(uint64_t v) {
        mots[0] = static_cast<uint32_t>(v);
        mots[1] = static_cast<uint32_t>(v >> 32);
        taille = mots[1] ? 2 : (mots[0] ? 1 : 0);
    }
    // f must be non-zero, or zero words would stay counted in taille. Product plus carry stays
    // below 2^64.
    constexpr void multiplier(uint32_t f) {
        uint64_t retenue = 0;
        for (int i = 0; i < taille; ++i) {
            const uint64_t p = static_cast<uint64_t>(mots[i]) * f + retenue;
            mots[i] = static_cast<uint32_t>(p);
            retenue = p >> 32;
        }
        if (retenue) mots[taille++] = static_cast<uint32_t>(retenue);
    }
    // 5^13 is the largest power of five below 2^32; n = 30 multiplies by it twice, then by 5^4 =
    // 625.
    constexpr void multiplier_puissance_5(int n) {
        for (; n >= 13; n -= 13) multiplier(1220703125u);  // 5^13
        uint32_t f = 1;
        for (; n > 0; --n) f *= 5;
        if (f != 1) multiplier(f);
    }
    constexpr void decaler_gauche(int n) {
        if (taille == 0) return;
        const int mots_entiers = n / 32, bits = n % 32;
        int nouvelle = taille + mots_entiers + 1;
        // From the top down, since each word is built from words at the same or lower indices, not
        // yet overwritten.
        for (int i = nouvelle - 1; i >= 0; --i) {
            const int source = i - mots_entiers;
            uint32_t v = 0;
            if (source >= 0 && source < taille) v = mots[source] << bits;
            // With bits at 0 this would shift by 32, which is undefined.
            if (bits && source - 1 >= 0 && source - 1 < taille) v |= mots[source - 1] >> (32 - bits);
            mots[i] = v;
        }
        while (nouvelle > 0 && mots[nouvelle - 1] == 0) --nouvelle;
        taille = nouvelle;
    }
    constexpr void diviser(uint32_t d) {
        uint64_t reste = 0;
        for (int i = taille - 1; i >= 0; --i) {
            // reste is below d, so the quotient fits 32 bits; the final remainder is dropped.
            const uint64_t v = (reste << 32) | mots[i];
            mots[i] = static_cast<uint32_t>(v / d);
            reste = v % d;
        }
        while (taille > 0 && mots[taille - 1] == 0) --taille;
    }
    constexpr int nombre_de_bits() const {
        return taille == 0 ? 0 : 32 * (taille - 1) + 32 - std::countl_zero(mots[taille - 1]);
    }
    constexpr uint32_t bit(int i) const { return i < 0 || i / 32 >= taille ? 0u : (mots[i / 32] >> (i % 32)) & 1u; }
    friend constexpr int comparer(const grand_entier& a, const grand_entier& b) {
        if (a.taille != b.taille) return a.taille < b.taille ? -1 : 1;
        for (int i = a.taille - 1; i >= 0; --i)
            if (a.mots[i] != b.mots[i]) return a.mots[i] < b.mots[i] ? -1 : 1;
        return 0;
    }
};

}  // namespace systemepc::nombres
