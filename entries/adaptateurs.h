// How each family's values reach the operations of the instrument and come
// back: one adapter per kind of argument, one per kind of result (the kinds
// of table/sortes.tab). executer runs the operation, or answers its
// sentinel when an operand has no value.
#pragma once
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "channels/channels.h"
#include "nombres/arrondi_canal.h"
#include "nombres/conversions.h"
#include "nombres/flottant.h"
#include "table/abi.h"
#include "table/catalogue.h"
#include "table/constantes.h"
#include "table/sortes.h"

namespace systemepc::entries {

// The instrument's values (channels/).
using channels::canal;
using channels::entier;
using channels::reel;
using channels::texte;
using channels::texte_vide;

// The exact numbers the adapters convert with (nombres/).
using nombres::arrondi_canal;
using nombres::elargir;
using nombres::longueur_texte_nombre;
using nombres::nombre_vers_texte;
using nombres::rendre_reel;
using nombres::rendre_simple;
using nombres::resultat_reel;
using nombres::resultat_simple;
using nombres::retrecir;
using nombres::texte_vers_nombre;

template <class T> struct operande {
    T valeur;
    bool valide;
};

// An argument arrives as its class's type (table/sortes.h).
template <table::sortes::argument S> struct arg_base {
    using type = table::sortes::type_argument_c<table::sortes::classe_de(S)>;
    static constexpr bool muet = table::sortes::muet(S);
};

template <table::sortes::argument S> struct arg;

template <> struct arg<table::sortes::argument::canal> : arg_base<table::sortes::argument::canal> {
    static operande<canal> convertir(type a) noexcept { return {static_cast<canal>(a), true}; }
};
template <> struct arg<table::sortes::argument::valeur> : arg<table::sortes::argument::canal> {};

template <> struct arg<table::sortes::argument::reel> : arg_base<table::sortes::argument::reel> {
    static operande<reel> convertir(type a) noexcept { return {a, true}; }
};

template <> struct arg<table::sortes::argument::simple> : arg_base<table::sortes::argument::simple> {
    static operande<reel> convertir(type a) noexcept { return {elargir(a), true}; }
};

// The caller's binary64, read once and never written; unreadable gives no value.
bool lire_reel_hote(const double* adresse, double& x) noexcept;
template <> struct arg<table::sortes::argument::adresse> : arg_base<table::sortes::argument::adresse> {
    static operande<reel> convertir(type a) noexcept {
        reel x = 0.0;
        const bool lu = lire_reel_hote(a, x);
        return {x, lu};
    }
};

template <> struct arg<table::sortes::argument::canal_reel> : arg_base<table::sortes::argument::canal_reel> {
    static operande<canal> convertir(type a) noexcept {
        const auto n = arrondi_canal(a);
        return {n.value_or(0), n.has_value()};
    }
};
template <> struct arg<table::sortes::argument::valeur_reel> : arg<table::sortes::argument::canal_reel> {};

template <> struct arg<table::sortes::argument::canal_texte> : arg_base<table::sortes::argument::canal_texte> {
    static operande<canal> convertir(type t) noexcept {
        return arg<table::sortes::argument::canal_reel>::convertir(texte_vers_nombre(t));
    }
};
template <> struct arg<table::sortes::argument::valeur_texte> : arg<table::sortes::argument::canal_texte> {};

template <> struct arg<table::sortes::argument::reel_texte> : arg_base<table::sortes::argument::reel_texte> {
    static operande<reel> convertir(type t) noexcept { return {texte_vers_nombre(t), true}; }
};

// Dummy arguments, never read.
template <> struct arg<table::sortes::argument::muet> : arg_base<table::sortes::argument::muet> {};
template <> struct arg<table::sortes::argument::muet_reel> : arg_base<table::sortes::argument::muet_reel> {};

// The operation's error answer, by the class of its result (table/catalogue.h).
template <class R> constexpr R sentinelle() noexcept {
    using table::catalogue::reponse_erreur;
    constexpr reponse_erreur r = table::catalogue::erreur_de_classe(table::sortes::classe_du_resultat<R>);
    static_assert(r != reponse_erreur::aucune, "an operation whose result has no error answer");
    if constexpr (r == reponse_erreur::entiere) return table::erreur_entiere;
    else if constexpr (r == reponse_erreur::reelle) return table::erreur_reelle;
    else return texte_vide;
}

template <auto operation, class... K> auto executer(typename K::type... a) noexcept {
    if constexpr ((K::muet && ...)) {
        ((void)a, ...);
        return operation();
    } else {
        const std::tuple operandes{K::convertir(a)...};
        const auto effectuer = [](auto... o) { return operation(o.valeur...); };
        using R = decltype(std::apply(effectuer, operandes));
        if (!std::apply([](auto... o) { return (o.valide && ...); }, operandes)) return sentinelle<R>();
        return std::apply(effectuer, operandes);
    }
}

// A result leaves as its class's type (table/sortes.h), but binary64 and
// binary32, which leave as the architecture returns them without a
// floating-point instruction (nombres/flottant.h).
template <table::sortes::classe C> struct type_resultat { using type = table::sortes::type_resultat_c<C>; };
template <> struct type_resultat<table::sortes::classe::reel> { using type = resultat_reel; };
template <> struct type_resultat<table::sortes::classe::simple> { using type = resultat_simple; };

template <table::sortes::resultat S> struct rendu_base {
    using type = typename type_resultat<table::sortes::classe_de(S)>::type;
};

// Results. E is a type of the entry's own; E::ordinal() is the entry's ordinal.
template <table::sortes::resultat S> struct rendu;

template <> struct rendu<table::sortes::resultat::entier> : rendu_base<table::sortes::resultat::entier> {
    template <class E> static type livrer(entier v) noexcept { return v; }
};

template <> struct rendu<table::sortes::resultat::reel> : rendu_base<table::sortes::resultat::reel> {
    template <class E> static type livrer(reel v) noexcept { return rendre_reel(v); }
};

// A 16-bit result widened as unsigned: 777 becomes 777.0.
template <> struct rendu<table::sortes::resultat::elargi> : rendu_base<table::sortes::resultat::elargi> {
    template <class E> static type livrer(entier v) noexcept { return rendre_reel(v); }
};

// Narrowed in the rounding mode in force.
template <> struct rendu<table::sortes::resultat::simple> : rendu_base<table::sortes::resultat::simple> {
    template <class E> static type livrer(reel v) noexcept { return rendre_simple(retrecir(v)); }
};

template <> struct rendu<table::sortes::resultat::texte> : rendu_base<table::sortes::resultat::texte> {
    template <class E> static type livrer(texte t) noexcept { return t; }
};

// Values and texts handed back through a pointer live in storage of the
// calling thread, one slot per entry that has one, so that neither another
// thread nor another entry of the same thread disturbs them.
union case_resultat {
    double reel;
    float simple;
    char texte[longueur_texte_nombre + 1];
};

constexpr bool tient_case(table::sortes::resultat r) noexcept {
    return r == table::sortes::resultat::ptr_reel || r == table::sortes::resultat::ptr_simple ||
           r == table::sortes::resultat::texte_nombre;
}

// The slot of the entry of this ordinal: the slot-holding entries of lower ordinals before it.
constexpr std::size_t case_de(int ordinal) noexcept {
    std::size_t k = 0;
    for (const auto& e : table::catalogue::entrees) k += tient_case(e.resultat) && e.ordinal < ordinal;
    return k;
}
inline constexpr std::size_t nombre_cases = case_de(table::catalogue::nombre_entrees + 1);

// The calling thread's slot k.
case_resultat& case_du_fil(std::size_t k) noexcept;

template <> struct rendu<table::sortes::resultat::ptr_reel> : rendu_base<table::sortes::resultat::ptr_reel> {
    template <class E> static type livrer(reel v) noexcept {
        auto& c = case_du_fil(case_de(E::ordinal()));
        c.reel = v;
        return &c.reel;
    }
};

template <> struct rendu<table::sortes::resultat::ptr_simple> : rendu_base<table::sortes::resultat::ptr_simple> {
    template <class E> static type livrer(reel v) noexcept {
        auto& c = case_du_fil(case_de(E::ordinal()));
        c.simple = retrecir(v);
        return &c.simple;
    }
};

template <> struct rendu<table::sortes::resultat::texte_nombre> : rendu_base<table::sortes::resultat::texte_nombre> {
    template <class E, class T> static type livrer(T v) noexcept {
        auto& c = case_du_fil(case_de(E::ordinal()));
        nombre_vers_texte(static_cast<reel>(v), c.texte);
        return c.texte;
    }
};

// The parameters of an entry as the architecture declares them: two stack
// arguments of the register convention on 32-bit x86 in reverse order.
template <table::catalogue::convention C, table::sortes::argument K0, table::sortes::argument K1>
inline constexpr bool inverses = table::abi::cible::declares_inverses(C, table::sortes::classe_de(K0),
                                                                      table::sortes::classe_de(K1));

template <table::catalogue::convention C, int I, table::sortes::argument K0, table::sortes::argument K1>
using parametre = typename arg<((I == 0) != inverses<C, K0, K1> ? K0 : K1)>::type;

template <auto operation, table::catalogue::convention C, table::sortes::argument K0, table::sortes::argument K1,
          class P0, class P1>
auto executer_declares(P0 p0, P1 p1) noexcept {
    if constexpr (inverses<C, K0, K1>) return executer<operation, arg<K0>, arg<K1>>(p1, p0);
    else return executer<operation, arg<K0>, arg<K1>>(p0, p1);
}

}  // namespace systemepc::entries
