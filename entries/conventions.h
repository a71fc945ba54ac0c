// The three calling conventions, expressed once.
//
// On 32-bit x86:
//   registre: the first three integer or pointer arguments in EAX, EDX, ECX,
//             floating-point arguments on the stack pushed in declaration
//             order, the callee removing them;
//   std:      every argument on the stack, first declared next to the return
//             address, the callee removing them;
//   c:        the same layout, the caller removing them.
// Every entry realigns the stack it is given (hosts keep 4-byte alignment).
// On any other target all three are that target's one C convention, with the
// same names, argument orders and types.
#pragma once

#if defined(__i386__)
#define SEPC_CONVENTION_registre __attribute__((regparm(3), stdcall, force_align_arg_pointer))
#define SEPC_CONVENTION_std __attribute__((stdcall, force_align_arg_pointer))
#define SEPC_CONVENTION_c __attribute__((cdecl, force_align_arg_pointer))
#else
#define SEPC_CONVENTION_registre
#define SEPC_CONVENTION_std
#define SEPC_CONVENTION_c
#endif

#define SEPC_CAT_I(a, b) a##b
#define SEPC_CAT(a, b) SEPC_CAT_I(a, b)
#define SEPC_CHAINE_I(x) #x
#define SEPC_CHAINE(x) SEPC_CHAINE_I(x)

// The exported symbol, undecorated whatever the convention.
#define SEPC_SYMBOLE(nom) SEPC_CHAINE(__USER_LABEL_PREFIX__) #nom

// Parameter lists built from the argument kinds of a table line (0 to 2).
#define SEPC_NB_I(a, b, n, ...) n
#define SEPC_NB(...) SEPC_NB_I(__VA_ARGS__, 2, 1, 0)
#define SEPC_TYPE(k) ::systemepc::entrees::arg_##k::type
#define SEPC_PARAMS(conv, ...) __VA_OPT__(SEPC_CAT(SEPC_PARAMS_, SEPC_NB(__VA_ARGS__))(conv, __VA_ARGS__))
#define SEPC_PARAMS_1(conv, k0) SEPC_TYPE(k0) a0
#define SEPC_PARAMS_2(conv, k0, k1) SEPC_CAT(SEPC_PARAMS_2_, conv)(k0, k1)
#define SEPC_PARAMS_2_std(k0, k1) SEPC_TYPE(k0) a0, SEPC_TYPE(k1) a1
#define SEPC_PARAMS_2_c(k0, k1) SEPC_TYPE(k0) a0, SEPC_TYPE(k1) a1
// In the register convention two floating-point arguments lie on the stack
// in declaration order, the last next to the return address: the reverse of
// the C layout, so they are declared the other way round.
#define SEPC_PARAMS_2_registre(k0, k1) SEPC_PARAMS_2_PILE(SEPC_PILE_##k0, SEPC_PILE_##k1, k0, k1)
#define SEPC_PARAMS_2_PILE(p0, p1, k0, k1) SEPC_CAT(SEPC_PARAMS_2_PILE_, SEPC_CAT(p0, p1))(k0, k1)
#define SEPC_PARAMS_2_PILE_00(k0, k1) SEPC_TYPE(k0) a0, SEPC_TYPE(k1) a1
#define SEPC_PARAMS_2_PILE_01(k0, k1) SEPC_TYPE(k0) a0, SEPC_TYPE(k1) a1
#define SEPC_PARAMS_2_PILE_10(k0, k1) SEPC_TYPE(k0) a0, SEPC_TYPE(k1) a1
#define SEPC_PARAMS_2_PILE_11(k0, k1) SEPC_TYPE(k1) a1, SEPC_TYPE(k0) a0
// Each argument kind: whether the register convention passes it on the stack
// (floating point) rather than in a register, and the bytes it takes there.
#define SEPC_PILE_canal 0
#define SEPC_OCTETS_canal 4
#define SEPC_PILE_valeur 0
#define SEPC_OCTETS_valeur 4
#define SEPC_PILE_adresse 0
#define SEPC_OCTETS_adresse 4
#define SEPC_PILE_muet 0
#define SEPC_OCTETS_muet 4
#define SEPC_PILE_canal_texte 0
#define SEPC_OCTETS_canal_texte 4
#define SEPC_PILE_valeur_texte 0
#define SEPC_OCTETS_valeur_texte 4
#define SEPC_PILE_reel_texte 0
#define SEPC_OCTETS_reel_texte 4
#define SEPC_PILE_reel 1
#define SEPC_OCTETS_reel 8
#define SEPC_PILE_simple 1
#define SEPC_OCTETS_simple 4
#define SEPC_PILE_canal_reel 1
#define SEPC_OCTETS_canal_reel 8
#define SEPC_PILE_valeur_reel 1
#define SEPC_OCTETS_valeur_reel 8
#define SEPC_PILE_muet_reel 1
#define SEPC_OCTETS_muet_reel 8

#define SEPC_NOMS(...) __VA_OPT__(SEPC_CAT(SEPC_NOMS_, SEPC_NB(__VA_ARGS__)))
#define SEPC_NOMS_1 a0
#define SEPC_NOMS_2 a0, a1
#define SEPC_SORTES(...) __VA_OPT__(SEPC_CAT(SEPC_SORTES_, SEPC_NB(__VA_ARGS__))(__VA_ARGS__))
#define SEPC_SORTES_1(k0) , ::systemepc::entrees::arg_##k0
#define SEPC_SORTES_2(k0, k1) , ::systemepc::entrees::arg_##k0, ::systemepc::entrees::arg_##k1

#define SEPC_RETOUR(r) ::systemepc::entrees::res_##r::type
