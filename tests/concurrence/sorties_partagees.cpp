// Threads writing the remembered outputs through every entry of the table
// that writes one, and others reading them back through every entry that
// reads one, all at once for a few seconds, each entry called through its
// own prototype as a host of this architecture calls it. The values written
// differ in both 32-bit halves, so that a value made of the halves of two
// writes is none of them, whichever reader narrows or widens it; each value
// read must be one a reader gives, with no other thread about, after one of
// the writes.
//   sorties_partagees SECONDES
#include <array>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "table/abi.h"
#include "table/catalogue.h"
#include "tests/rechargement/systeme.h"

namespace {

namespace cat = systemepc::table::catalogue;
namespace so = systemepc::table::sortes;

// The prototype a host declares for an entry: the types of its kinds, the
// attributes of its convention.
template <so::classe C> struct type_c;
template <> struct type_c<so::classe::entier16> { using type = std::uint16_t; };
template <> struct type_c<so::classe::entier32> { using type = std::uint32_t; };
template <> struct type_c<so::classe::reel> { using type = double; };
template <> struct type_c<so::classe::simple> { using type = float; };
template <> struct type_c<so::classe::pointeur_reel> { using type = const double*; };
template <> struct type_c<so::classe::pointeur_simple> { using type = const float*; };
template <> struct type_c<so::classe::texte> { using type = const char*; };

template <class R, class... A> using fn_registre = R(SEPC_CONVENTION_registre*)(A...);
template <class R, class... A> using fn_std = R(SEPC_CONVENTION_std*)(A...);
template <class R, class... A> using fn_c = R(SEPC_CONVENTION_c*)(A...);

template <std::size_t I, class... A> auto appeler_type(const void* adresse, A... a) {
    constexpr const cat::entree& e = cat::entrees[I];
    using R = typename type_c<so::classe_de(e.resultat)>::type;
    if constexpr (e.convention == cat::convention::registre)
        return reinterpret_cast<fn_registre<R, A...>>(adresse)(a...);
    else if constexpr (e.convention == cat::convention::std) return reinterpret_cast<fn_std<R, A...>>(adresse)(a...);
    else return reinterpret_cast<fn_c<R, A...>>(adresse)(a...);
}

// A channel or a value in the form of every kind of argument.
struct valeur {
    std::uint32_t entier;
    double reel;
    float simple;
    std::string texte;
};
valeur sur_16_bits(std::uint16_t v) { return {v, double(v), float(v), std::to_string(v)}; }
valeur en_binaire64(std::uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    char t[32];
    std::snprintf(t, sizeof t, "%.17g", x);  // read back exactly
    return {0, x, static_cast<float>(x), t};
}

template <so::argument K> auto donner(const valeur& v) {
    constexpr so::classe c = so::classe_de(K);
    if constexpr (c == so::classe::entier16) return static_cast<std::uint16_t>(v.entier);
    else if constexpr (c == so::classe::entier32) return v.entier;
    else if constexpr (c == so::classe::reel) return v.reel;
    else if constexpr (c == so::classe::simple) return v.simple;
    else if constexpr (c == so::classe::pointeur_reel) return &v.reel;
    else return v.texte.c_str();
}

// A result as the host received it: the bytes of the number, or of the
// number behind the pointer, or the text.
struct lu {
    std::array<char, 24> octets{};
    bool operator==(const lu&) const = default;
};
template <class R> lu en_lu(R r) {
    lu l;
    if constexpr (std::is_same_v<R, const char*>) {
        std::strncpy(l.octets.data(), r, l.octets.size() - 1);
    } else if constexpr (std::is_pointer_v<R>) {
        const auto v = *r;
        std::memcpy(l.octets.data(), &v, sizeof v);
    } else {
        std::memcpy(l.octets.data(), &r, sizeof r);
    }
    return l;
}
std::string en_clair(const lu& l) {
    std::string t;
    char h[4];
    for (int i = 7; i >= 0; --i) {
        std::snprintf(h, sizeof h, "%02X", static_cast<unsigned char>(l.octets[i]));
        t += h;
    }
    return t;
}

// Entry I called with the channel and the value, its arguments in the order
// the architecture declares them.
template <std::size_t I> lu appeler(const void* adresse, const valeur& canal, const valeur& v) {
    constexpr const cat::entree& e = cat::entrees[I];
    if constexpr (e.nb_arguments == 0) {
        return en_lu(appeler_type<I>(adresse));
    } else if constexpr (e.nb_arguments == 1) {
        return en_lu(appeler_type<I>(adresse, donner<e.arguments[0]>(canal)));
    } else {
        const auto a0 = donner<e.arguments[0]>(canal);
        const auto a1 = donner<e.arguments[1]>(v);
        if constexpr (systemepc::table::abi::declares_inverses<systemepc::table::abi::cible>(e))
            return en_lu(appeler_type<I>(adresse, a1, a0));
        else return en_lu(appeler_type<I>(adresse, a0, a1));
    }
}
using appelant = lu (*)(const void*, const valeur&, const valeur&);
constexpr auto appelants = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<appelant, sizeof...(I)>{&appeler<I>...};
}
(std::make_index_sequence<cat::nombre_entrees>{});

struct entree {
    const cat::entree* description;
    const void* adresse;
    lu operator()(const valeur& canal, const valeur& v = {}) const {
        return appelants[description - cat::entrees](adresse, canal, v);
    }
};

// A remembered output, the operations that write and read it, on a channel
// where they remember it; every entry of those operations, and what each
// entry gives for each value, one thread alone.
struct sortie {
    std::string_view ecriture, lecture;
    valeur canal;
    std::vector<valeur> valeurs;
    std::vector<entree> ecrivains, lecteurs;
    std::vector<std::vector<lu>> rendus;  // [writer][value]: the writer's result
    std::vector<std::vector<lu>> permis;  // [reader][value]: what the reader gives
};

std::vector<sortie> sorties() {
    // Tag t in the high word's significand and the top bits of the low word:
    // exact in binary32 too, every half different.
    std::vector<valeur> reels;
    for (std::uint64_t t = 0; t < 8; ++t)
        reels.push_back(en_binaire64((std::uint64_t{0x40000000u | (0x11111u * (t + 1) & 0xFFFFFu)} << 32) | t << 29));
    std::vector<valeur> entiers;
    for (std::uint16_t v : {0x1234, 0xA5C3, 0x0F0F, 0xF00D, 0x5AA5}) entiers.push_back(sur_16_bits(v));
    return {{"sa", "rsa", sur_16_bits(0), entiers, {}, {}, {}, {}},
            {"sad", "rsad", sur_16_bits(0), reels, {}, {}, {}, {}},
            {"sb", "rsb", sur_16_bits(7), entiers, {}, {}, {}, {}}};  // channel 7 only remembers
}

bool preparer(sortie& s, void* bibliotheque) {
    for (const auto& e : cat::entrees) {
        const bool ecrit = e.operation == s.ecriture, lit = e.operation == s.lecture;
        if (!ecrit && !lit) continue;
        const entree x{&e, rechargement::symbole(bibliotheque, std::string(e.nom).c_str())};
        if (!x.adresse) {
            std::printf("no entry %.*s\n", int(e.nom.size()), e.nom.data());
            return false;
        }
        (ecrit ? s.ecrivains : s.lecteurs).push_back(x);
    }
    s.rendus.assign(s.ecrivains.size(), {});
    s.permis.assign(s.lecteurs.size(), {});
    bool juste = true;
    for (const auto& v : s.valeurs)
        for (std::size_t w = 0; w < s.ecrivains.size(); ++w) {
            s.rendus[w].push_back(s.ecrivains[w](s.canal, v));
            for (std::size_t r = 0; r < s.lecteurs.size(); ++r) {
                const lu l = s.lecteurs[r](s.canal);
                auto& p = s.permis[r];
                // Each writer leaves what the first left.
                if (w == 0) p.push_back(l);
                else juste &= l == p.back();
            }
        }
    // Every value is told apart by every reader.
    for (const auto& p : s.permis)
        for (std::size_t i = 0; i < p.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) juste &= !(p[i] == p[j]);
    if (!juste)
        std::printf("%.*s: the readers do not tell the values apart\n", int(s.lecture.size()), s.lecture.data());
    return juste;
}

struct partage {
    std::vector<sortie> sorties;
    std::chrono::steady_clock::time_point fin;
};

struct ecrivain {
    const partage* p;
    unsigned numero;
    long appels = 0, faux = 0;
};

void ecrire(void* x) {
    auto& e = *static_cast<ecrivain*>(x);
    for (unsigned i = e.numero; std::chrono::steady_clock::now() < e.p->fin;)
        for (int k = 0; k < 256; ++k, ++i) {
            const sortie& s = e.p->sorties[i % e.p->sorties.size()];
            const std::size_t w = i / 3 % s.ecrivains.size(), v = i / 7 % s.valeurs.size();
            e.faux += !(s.ecrivains[w](s.canal, s.valeurs[v]) == s.rendus[w][v]);
            ++e.appels;
        }
}

struct lecteur {
    const partage* p;
    unsigned numero;
    long appels = 0, faux = 0;
    std::vector<std::string> vus;  // the first values read that no write left
};

void lire(void* x) {
    auto& l = *static_cast<lecteur*>(x);
    for (unsigned i = l.numero; std::chrono::steady_clock::now() < l.p->fin;)
        for (int k = 0; k < 256; ++k, ++i) {
            const sortie& s = l.p->sorties[i % l.p->sorties.size()];
            const std::size_t r = i / 3 % s.lecteurs.size();
            const lu vu = s.lecteurs[r](s.canal);
            bool trouve = false;
            for (const auto& p : s.permis[r]) trouve |= vu == p;
            ++l.appels;
            if (trouve) continue;
            ++l.faux;
            if (l.vus.size() < 4) l.vus.push_back(std::string(s.lecteurs[r].description->nom) + " " + en_clair(vu));
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sorties_partagees SECONDES\n");
        return 2;
    }
    void* b = rechargement::charger();
    if (!b) {
        std::printf("the library does not load\n");
        return 2;
    }
    partage p{sorties(), std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[1]))};
    for (auto& s : p.sorties)
        if (!preparer(s, b)) return 1;
    constexpr unsigned nb_ecrivains = 4, nb_lecteurs = 8;
    std::vector<ecrivain> ecrivains;
    std::vector<lecteur> lecteurs;
    for (unsigned i = 0; i < nb_ecrivains; ++i) ecrivains.push_back({&p, i});
    for (unsigned i = 0; i < nb_lecteurs; ++i) lecteurs.push_back({&p, i, 0, 0, {}});
    std::vector<void*> fils;
    for (auto& e : ecrivains) fils.push_back(rechargement::lancer(ecrire, &e));
    for (auto& l : lecteurs) fils.push_back(rechargement::lancer(lire, &l));
    for (void* f : fils) rechargement::joindre(f);

    long ecritures = 0, ecritures_fausses = 0, lectures = 0, lectures_fausses = 0;
    for (const auto& e : ecrivains) ecritures += e.appels, ecritures_fausses += e.faux;
    for (const auto& l : lecteurs) {
        lectures += l.appels, lectures_fausses += l.faux;
        for (const auto& v : l.vus) std::printf("read what no thread wrote: %s\n", v.c_str());
    }
    std::size_t nb_e = 0, nb_l = 0;
    for (const auto& s : p.sorties) nb_e += s.ecrivains.size(), nb_l += s.lecteurs.size();
    std::printf(
        "%u threads writing through %zu entries, %u reading through %zu: %ld writes, %ld wrong results; "
        "%ld reads, %ld of a value no thread wrote\n",
        nb_ecrivains, nb_e, nb_lecteurs, nb_l, ecritures, ecritures_fausses, lectures, lectures_fausses);
    rechargement::liberer(b);
    return ecritures_fausses == 0 && lectures_fausses == 0 && lectures > 0 ? 0 : 1;
}
