// How each family's values reach the operations of the instrument and come
// back: one kind per argument slot, one per result. A table line names its
// kinds; executer runs the operation, or answers its sentinel when an
// operand has no value.
#pragma once
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "channels/channels.h"
#include "entries/arrondi_canal.h"
#include "entries/conversions.h"
#include "entries/flottant.h"
#include "platform/plateforme.h"

namespace systemepc {
// stdeas and ceas answer this constant instead of reading a channel.
inline reel constante_eas() noexcept { return 77.77f; }
}  // namespace systemepc

namespace systemepc::entrees {

template <class T>
struct operande {
    T valeur;
    bool valide;
};

struct arg_actif {
    static constexpr bool muet = false;
};

// A 16-bit integer in a 32-bit register or stack slot: only the low half counts.
struct arg_canal : arg_actif {
    using type = std::uint32_t;
    static operande<canal> lire(type a) noexcept { return {static_cast<canal>(a), true}; }
};
using arg_valeur = arg_canal;

struct arg_reel : arg_actif {
    using type = double;
    static operande<reel> lire(type a) noexcept { return {a, true}; }
};

struct arg_simple : arg_actif {
    using type = float;
    static operande<reel> lire(type a) noexcept { return {a, true}; }
};

// The caller's binary64, read once and never written; unreadable gives no value.
struct arg_adresse : arg_actif {
    using type = const double*;
    static operande<reel> lire(type a) noexcept {
        reel x = 0.0;
        const bool lu = a != nullptr && plateforme::lire_memoire(a, &x, sizeof x);
        return {x, lu};
    }
};

struct arg_canal_reel : arg_actif {
    using type = double;
    static operande<canal> lire(type a) noexcept {
        const auto n = arrondi_canal(a);
        return {n.value_or(0), n.has_value()};
    }
};
using arg_valeur_reel = arg_canal_reel;

struct arg_canal_texte : arg_actif {
    using type = const char*;
    static operande<canal> lire(type t) noexcept { return arg_canal_reel::lire(texte_vers_nombre(t)); }
};
using arg_valeur_texte = arg_canal_texte;

struct arg_reel_texte : arg_actif {
    using type = const char*;
    static operande<reel> lire(type t) noexcept { return {texte_vers_nombre(t), true}; }
};

// A dummy argument, never read.
struct arg_muet {
    using type = std::uint32_t;
    static constexpr bool muet = true;
};
struct arg_muet_reel {
    using type = double;
    static constexpr bool muet = true;
};

template <class R>
constexpr R sentinelle() noexcept {
    if constexpr (std::is_same_v<R, entier>)
        return erreur_entiere;
    else if constexpr (std::is_same_v<R, reel>)
        return erreur_reelle;
    else
        return texte_vide;
}

template <auto operation, class... K>
auto executer(typename K::type... a) noexcept {
    if constexpr ((K::muet && ...)) {
        ((void)a, ...);
        return operation();
    } else {
        const std::tuple operandes{K::lire(a)...};
        const auto effectuer = [](auto... o) { return operation(o.valeur...); };
        using R = decltype(std::apply(effectuer, operandes));
        if (!std::apply([](auto... o) { return (o.valide && ...); }, operandes)) return sentinelle<R>();
        return std::apply(effectuer, operandes);
    }
}

// Results. E is a type of the entry's own, so that every entry holds its
// own per-thread slot or text.
struct res_entier {
    using type = std::uint16_t;
    template <class E>
    static type livrer(entier v) noexcept { return v; }
};

struct res_reel {
    using type = resultat_flottant;
    template <class E>
    static type livrer(reel v) noexcept { return vers_st0(v); }
};

// A 16-bit result widened as unsigned: 777 becomes 777.0.
struct res_elargi {
    using type = resultat_flottant;
    template <class E>
    static type livrer(entier v) noexcept { return vers_st0(v); }
};

// Narrowed in the rounding mode in force (the host's, under garde_flottante).
struct res_simple {
    using type = resultat_flottant;
    template <class E>
    static type livrer(reel v) noexcept { return vers_st0(static_cast<float>(v)); }
};

struct res_texte {
    using type = const char*;
    template <class E>
    static type livrer(texte t) noexcept { return t; }
};

struct res_ptr_reel {
    using type = const double*;
    template <class E>
    static type livrer(reel v) noexcept {
        static thread_local double valeur;
        valeur = v;
        return &valeur;
    }
};

struct res_ptr_simple {
    using type = const float*;
    template <class E>
    static type livrer(reel v) noexcept {
        static thread_local float valeur;
        valeur = static_cast<float>(v);
        return &valeur;
    }
};

struct res_texte_nombre {
    using type = const char*;
    template <class E, class T>
    static type livrer(T v) noexcept {
        static thread_local char texte[longueur_texte_nombre + 1];
        nombre_vers_texte(static_cast<reel>(v), texte);
        return texte;
    }
};

}  // namespace systemepc::entrees
