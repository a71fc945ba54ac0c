// What the three calling conventions are on each architecture the library
// is built for. The facts of both architectures are data here, whatever the
// compiler targets, so that tools running on one can describe the other;
// the attributes at the end apply the facts of the architecture being built.
#pragma once
#include <string_view>

#include "table/catalogue.h"
#include "table/sortes.h"

namespace systemepc::abi {

using catalogue::convention;
using sortes::classe;

// 32-bit x86:
//   registre: the first three integer or pointer arguments in EAX, EDX, ECX,
//             floating-point arguments on the stack pushed in declaration
//             order (the last declared next to the return address), the
//             callee removing them;
//   std:      every argument on the stack, the first declared next to the
//             return address, the callee removing them;
//   c:        the same layout, the caller removing them.
// Integers come back in AX, pointers in EAX, binary64 and binary32 in ST(0).
struct i386 {
    static constexpr std::string_view nom = "i386";
    static constexpr std::string_view registres_entiers[3] = {"EAX", "EDX", "ECX"};

    // Whether the register convention passes a class on the stack.
    static constexpr bool sur_la_pile_en_registre(classe c) { return sortes::flottante(c); }
    static constexpr int octets_pile(classe c) { return c == classe::reel ? 8 : 4; }
    static constexpr bool sur_la_pile(convention conv, classe c) {
        return conv != convention::registre || sur_la_pile_en_registre(c);
    }
    // Two stack arguments of the register convention lie in the reverse of
    // the C layout: a C declaration names them the other way round.
    static constexpr bool declares_inverses(convention conv, classe a0, classe a1) {
        return conv == convention::registre && sur_la_pile_en_registre(a0) && sur_la_pile_en_registre(a1);
    }
    static constexpr bool appele_nettoie(convention conv) { return conv != convention::c; }
    static constexpr std::string_view place_resultat(classe c) {
        if (c == classe::entier16) return "AX";
        return sortes::flottante(c) ? "ST(0)" : "EAX";
    }
};

// x86-64 (Windows and Linux alike): one convention, the system's own, with
// the declared argument order and types; integers in AX, pointers in RAX,
// binary64 in XMM0, binary32 in the low 32 bits of XMM0. Nothing is removed
// from the stack by the callee.
struct x86_64 {
    static constexpr std::string_view nom = "x86-64";
    // On Windows the i-th argument travels in the i-th of RCX, RDX, R8, R9,
    // or of XMM0 to XMM3 if it is floating-point (Linux numbers the two kinds
    // apart: RDI, RSI, RDX, RCX and XMM0, XMM1). Only the bits of the
    // argument's own type count: a 16-bit integer is the low 16 bits of its
    // register, a binary32 the low 32 bits of its XMM register.
    static constexpr bool en_registre_flottant(classe c) { return sortes::flottante(c); }
    static constexpr bool sur_la_pile(convention, classe) { return false; }
    static constexpr int octets_pile(classe) { return 8; }
    static constexpr bool declares_inverses(convention, classe, classe) { return false; }
    static constexpr bool appele_nettoie(convention) { return false; }
    static constexpr std::string_view place_resultat(classe c) {
        if (c == classe::entier16) return "AX";
        return sortes::flottante(c) ? "XMM0" : "RAX";
    }
};

// Stack bytes the callee removes on return.
template <class A> constexpr int octets_retires(const catalogue::entree& e) {
    if (!A::appele_nettoie(e.convention)) return 0;
    int total = 0;
    for (int i = 0; i < e.nb_arguments; ++i) {
        const classe c = sortes::classe_de(e.arguments[i]);
        if (A::sur_la_pile(e.convention, c)) total += A::octets_pile(c);
    }
    return total;
}

template <class A> constexpr bool declares_inverses(const catalogue::entree& e) {
    return e.nb_arguments == 2 &&
           A::declares_inverses(e.convention, sortes::classe_de(e.arguments[0]), sortes::classe_de(e.arguments[1]));
}

#if defined(__i386__) || defined(_M_IX86)
using cible = i386;
#elif defined(__x86_64__) || defined(_M_X64)
using cible = x86_64;
#endif

}  // namespace systemepc::abi

// The first version the GNU C library gave its symbols on the architecture
// being built: a reference bound to it loads on every glibc of the
// architecture (platform/linux/glibc.h).
#if defined(__x86_64__)
#define SEPC_GLIBC_PREMIERE "GLIBC_2.2.5"
#elif defined(__i386__)
#define SEPC_GLIBC_PREMIERE "GLIBC_2.0"
#endif

// The conventions as attributes of the architecture being built. Every entry
// realigns the stack it is given (32-bit hosts keep 4-byte alignment).
#if defined(__i386__)
#define SEPC_CONVENTION_registre __attribute__((regparm(3), stdcall, force_align_arg_pointer))
#define SEPC_CONVENTION_std __attribute__((stdcall, force_align_arg_pointer))
#define SEPC_CONVENTION_c __attribute__((cdecl, force_align_arg_pointer))
#else
#define SEPC_CONVENTION_registre
#define SEPC_CONVENTION_std
#define SEPC_CONVENTION_c
#endif
