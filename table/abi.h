// What the three calling conventions are on each architecture the library
// is built for. The facts of every architecture are data here, whatever the
// compiler targets, so that tools running on one can describe the other;
// the attributes at the end apply the facts of the architecture being built.
#pragma once
#include <cstdint>
#include <string_view>

#include "table/catalogue.h"
#include "table/sortes.h"

namespace systemepc::table::abi {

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
    static constexpr std::uint16_t machine_elf = 3;      // EM_386
    static constexpr std::uint16_t machine_pe = 0x014C;  // IMAGE_FILE_MACHINE_I386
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

// What every architecture with one calling convention shares: the
// system's own, with the declared argument order and types, whichever of the
// three an entry is declared in; nothing is removed from the stack by the
// callee.
struct une_convention {
    static constexpr bool sur_la_pile(convention, classe) { return false; }
    static constexpr bool declares_inverses(convention, classe, classe) { return false; }
    static constexpr bool appele_nettoie(convention) { return false; }
    static constexpr int octets_pile(classe) { return 0; }
};

// x86-64 (Windows and Linux alike): integers in AX, pointers in RAX,
// binary64 in XMM0, binary32 in the low 32 bits of XMM0.
struct x86_64 : une_convention {
    static constexpr std::uint16_t machine_elf = 62;     // EM_X86_64
    static constexpr std::uint16_t machine_pe = 0x8664;  // IMAGE_FILE_MACHINE_AMD64
    // On Windows the i-th argument travels in the i-th of RCX, RDX, R8, R9,
    // or of XMM0 to XMM3 if it is floating-point (Linux numbers the two kinds
    // apart: RDI, RSI, RDX, RCX and XMM0, XMM1). Only the bits of the
    // argument's own type count: a 16-bit integer is the low 16 bits of its
    // register, a binary32 the low 32 bits of its XMM register.
    static constexpr bool en_registre_flottant(classe c) { return sortes::flottante(c); }
    static constexpr std::string_view place_resultat(classe c) {
        if (c == classe::entier16) return "AX";
        return sortes::flottante(c) ? "XMM0" : "RAX";
    }
};

// 64-bit ARM (AAPCS64): integer and pointer arguments in X0 to X7 (a 16-bit
// one in the low 16 bits of its W register), floating-point ones in V0 to V7
// (a binary64 in D, a binary32 in S); an integer result in W0 (a 16-bit one in
// its low bits), a pointer in X0, binary64 in D0, binary32 in S0.
struct aarch64 : une_convention {
    static constexpr std::uint16_t machine_elf = 183;  // EM_AARCH64
    static constexpr std::string_view place_resultat(classe c) {
        if (c == classe::reel) return "D0";
        if (c == classe::simple) return "S0";
        return c == classe::entier16 || c == classe::entier32 ? "W0" : "X0";
    }
};

// 32-bit ARM with hard-float calls (AAPCS, VFP variant; ARMv7-A, VFPv3-D16):
// integer and pointer arguments in R0 to R3, floating-point ones in the VFP
// registers (binary64 in D0 to D7, binary32 in S0 to S15); a 16-bit result
// in the low bits of R0, a pointer in R0, binary64 in D0, binary32 in S0.
struct armhf : une_convention {
    static constexpr std::uint16_t machine_elf = 40;  // EM_ARM
    static constexpr std::string_view place_resultat(classe c) {
        if (c == classe::reel) return "D0";
        return sortes::flottante(c) ? "S0" : "R0";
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
#elif defined(__aarch64__)
using cible = aarch64;
#elif defined(__arm__) && defined(__ARM_PCS_VFP)
using cible = armhf;
#endif

}  // namespace systemepc::table::abi

// The first version the GNU C library gave its symbols on the architecture
// being built: a reference bound to it loads on every glibc of the
// architecture (platform/linux/glibc.h).
#if defined(__x86_64__)
#define SEPC_GLIBC_PREMIERE "GLIBC_2.2.5"
#elif defined(__i386__)
#define SEPC_GLIBC_PREMIERE "GLIBC_2.0"
#elif defined(__aarch64__)
#define SEPC_GLIBC_PREMIERE "GLIBC_2.17"
#elif defined(__arm__)
#define SEPC_GLIBC_PREMIERE "GLIBC_2.4"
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
