/* systemepc.h: the entries of systemepc.dll (32-bit and 64-bit Windows)
   and libsystemepc.so (Linux on x86-64, aarch64 and armhf) for C and C++
   hosts (GCC, clang or Microsoft's compiler).

   Generated from the table of entries (table/entrees.tab) by
   tools/declarations/generer_declarations; do not edit. Regenerate with
   cmake --build build/substitut --target declarations

   Every entry takes its arguments and returns its result by value; errors are
   values: 777 for integer results, -777.0 for real ones, the empty text for
   names. Texts are NUL-terminated Windows-1252 and belong to the library: name
   texts live as long as it is loaded; number texts and the values behind
   returned pointers stay valid at least until the same thread calls the
   library again. Only the low 16 bits of a 16-bit argument are read.

   On 32-bit x86 the entries follow three conventions: the standard call and
   the C call, declared below, and the register convention, which C cannot
   declare (described at the end). On x86-64, aarch64 and armhf (hard-float
   calls) every entry follows the system's one convention with the declared argument order, and all of them
   are declared below.

   The entries are exported under undecorated names (stdea, cea). A host
   either calls the prototypes below directly, linking with the import
   library built beside the DLL, libsystemepc.dll.a for mingw-w64 (on 32-bit
   x86 it maps the compiler's names _stdea@4 and _cea onto the exports) or
   systemepc.lib for Microsoft's linker, and defining SYSTEMEPC_IMPORT as
   __declspec(dllimport) to call through the import table; or it loads the
   library and calls through GetProcAddress (or dlsym) with the
   systemepc_<name>_t pointer types. ISO C has no conversion from dlsym's
   void * to a function pointer (a cast warns under -pedantic): copy the
   address's bytes instead, which serves GetProcAddress's FARPROC as well,
   as exemples/exemple_chargement.c does:
       void *adresse = dlsym(bibliotheque, "stdead");
       systemepc_stdead_t lire;
       memcpy(&lire, &adresse, sizeof adresse); */
#ifndef SYSTEMEPC_H
#define SYSTEMEPC_H

/* The release of the library these declarations describe. */
#define SYSTEMEPC_VERSION "1.0.0"

#if defined(__i386__) || defined(_M_IX86)
#define SYSTEMEPC_STDCALL __stdcall
#define SYSTEMEPC_CDECL __cdecl
#elif defined(__x86_64__) || defined(_M_X64) || defined(__aarch64__) || (defined(__arm__) && defined(__ARM_PCS_VFP))
#define SYSTEMEPC_STDCALL
#define SYSTEMEPC_CDECL
#define SYSTEMEPC_ONE_CONVENTION 1
#else
#error "systemepc is a library for 32-bit x86, x86-64, aarch64 and hard-float armhf"
#endif

#ifndef SYSTEMEPC_IMPORT
#define SYSTEMEPC_IMPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* 16-bit integers, binary64 values and name texts. */
/*  80 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_STDCALL stdea(unsigned short n);
/*  79 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdnea(unsigned short n);
/*  78 */ SYSTEMEPC_IMPORT double SYSTEMEPC_STDCALL stdead(unsigned short n);
/*  77 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdnead(unsigned short n);
/*  76 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_STDCALL stdsa(unsigned short n, unsigned short v);
/*  75 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdnsa(unsigned short n);
/*  74 */ SYSTEMEPC_IMPORT double SYSTEMEPC_STDCALL stdsad(unsigned short n, double x);
/*  73 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdnsad(unsigned short n);
/*  72 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_STDCALL stdeb(unsigned short n);
/*  71 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdneb(unsigned short n);
/*  70 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_STDCALL stdsb(unsigned short n, unsigned short v);
/*  69 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdnsb(unsigned short n);
/*  68 */ SYSTEMEPC_IMPORT double SYSTEMEPC_STDCALL stdrsad(unsigned short n);
/*  67 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_STDCALL stdrsb(unsigned short n);
/*  66 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdtitre(void);
/*  65 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stddetail(void);
/*  51 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_CDECL cea(unsigned short n);
/*  50 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cnea(unsigned short n);
/*  49 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL cead(unsigned short n);
/*  48 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cnead(unsigned short n);
/*  47 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_CDECL csa(unsigned short n, unsigned short v);
/*  46 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cnsa(unsigned short n);
/*  45 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_CDECL crsa(unsigned short n);
/*  44 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL csad(unsigned short n, double x);
/*  43 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cnsad(unsigned short n);
/*  42 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL crsad(unsigned short n);
/*  41 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_CDECL ceb(unsigned short n);
/*  40 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cneb(unsigned short n);
/*  39 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_CDECL csb(unsigned short n, unsigned short v);
/*  38 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cnsb(unsigned short n);
/*  37 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_CDECL crsb(unsigned short n);
/*  36 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL ctitre(void);
/*  35 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cdetail(void);
/*  20 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL titreparam(unsigned int muet);
/*  19 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL detailparam(unsigned int muet);

/* Every number as a binary64; integer operands rounded in the caller's rounding mode. */
/*  61 */ SYSTEMEPC_IMPORT double SYSTEMEPC_STDCALL stdeadouble(double n);
/*  60 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdneadouble(double n);
/*  59 */ SYSTEMEPC_IMPORT double SYSTEMEPC_STDCALL stdsadouble(double n, double x);
/*  58 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdnsadouble(double n);
/*  57 */ SYSTEMEPC_IMPORT double SYSTEMEPC_STDCALL stdrsadouble(double n);
/*  56 */ SYSTEMEPC_IMPORT double SYSTEMEPC_STDCALL stdebdouble(double n);
/*  55 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdnebdouble(double n);
/*  54 */ SYSTEMEPC_IMPORT double SYSTEMEPC_STDCALL stdsbdouble(double n, double v);
/*  53 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdnsbdouble(double n);
/*  52 */ SYSTEMEPC_IMPORT double SYSTEMEPC_STDCALL stdrsbdouble(double n);
/*  30 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL ceadouble(double n);
/*  29 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cneadouble(double n);
/*  28 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL csadouble(double n, double x);
/*  27 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cnsadouble(double n);
/*  26 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL crsadouble(double n);
/*  25 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL cebdouble(double n);
/*  24 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cnebdouble(double n);
/*  23 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL csbdouble(double n, double v);
/*  22 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cnsbdouble(double n);
/*  21 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL crsbdouble(double n);
/*  18 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL titreparamdouble(double muet);
/*  17 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL detailparamdouble(double muet);

/* Analog values as binary32, and through pointers to values held by the library. */
/*  64 */ SYSTEMEPC_IMPORT float SYSTEMEPC_STDCALL stdeas(unsigned int muet);
/*  63 */ SYSTEMEPC_IMPORT float SYSTEMEPC_STDCALL stdsas(unsigned short n, float x);
/*  62 */ SYSTEMEPC_IMPORT float SYSTEMEPC_STDCALL stdrsas(unsigned short n);
/*  34 */ SYSTEMEPC_IMPORT float SYSTEMEPC_CDECL ceas(unsigned int muet);
/*  33 */ SYSTEMEPC_IMPORT float SYSTEMEPC_CDECL csas(unsigned short n, float x);
/*  32 */ SYSTEMEPC_IMPORT float SYSTEMEPC_CDECL crsas(unsigned short n);
/*  92 */ SYSTEMEPC_IMPORT const double* SYSTEMEPC_STDCALL pstdead(unsigned short n);
/*  91 */ SYSTEMEPC_IMPORT const float* SYSTEMEPC_STDCALL pstdeas(unsigned short n);
/*  31 */ SYSTEMEPC_IMPORT const float* SYSTEMEPC_CDECL pceas(unsigned short n);

/* Numbers as texts: arguments parsed, numbers written in 23 characters. */
/*  16 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdeadstr(const char* t);
/*  15 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdneadstr(const char* t);
/*  14 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdsadstr(const char* tn, const char* tv);
/*  13 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdnsadstr(const char* t);
/*  12 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdebstr(const char* t);
/*  11 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdnebstr(const char* t);
/*  10 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdsbstr(const char* tn, const char* tv);
/*   9 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_STDCALL stdnsbstr(const char* t);
/*   8 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL ceadstr(const char* t);
/*   7 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cneadstr(const char* t);
/*   6 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL csadstr(const char* tn, const char* tv);
/*   5 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cnsadstr(const char* t);
/*   4 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cebstr(const char* t);
/*   3 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cnebstr(const char* t);
/*   2 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL csbstr(const char* tn, const char* tv);
/*   1 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL cnsbstr(const char* t);

/* Pointer types for GetProcAddress. */
typedef unsigned short (SYSTEMEPC_STDCALL *systemepc_stdea_t)(unsigned short n);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdnea_t)(unsigned short n);
typedef double (SYSTEMEPC_STDCALL *systemepc_stdead_t)(unsigned short n);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdnead_t)(unsigned short n);
typedef unsigned short (SYSTEMEPC_STDCALL *systemepc_stdsa_t)(unsigned short n, unsigned short v);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdnsa_t)(unsigned short n);
typedef double (SYSTEMEPC_STDCALL *systemepc_stdsad_t)(unsigned short n, double x);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdnsad_t)(unsigned short n);
typedef unsigned short (SYSTEMEPC_STDCALL *systemepc_stdeb_t)(unsigned short n);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdneb_t)(unsigned short n);
typedef unsigned short (SYSTEMEPC_STDCALL *systemepc_stdsb_t)(unsigned short n, unsigned short v);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdnsb_t)(unsigned short n);
typedef double (SYSTEMEPC_STDCALL *systemepc_stdrsad_t)(unsigned short n);
typedef unsigned short (SYSTEMEPC_STDCALL *systemepc_stdrsb_t)(unsigned short n);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdtitre_t)(void);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stddetail_t)(void);
typedef unsigned short (SYSTEMEPC_CDECL *systemepc_cea_t)(unsigned short n);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cnea_t)(unsigned short n);
typedef double (SYSTEMEPC_CDECL *systemepc_cead_t)(unsigned short n);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cnead_t)(unsigned short n);
typedef unsigned short (SYSTEMEPC_CDECL *systemepc_csa_t)(unsigned short n, unsigned short v);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cnsa_t)(unsigned short n);
typedef unsigned short (SYSTEMEPC_CDECL *systemepc_crsa_t)(unsigned short n);
typedef double (SYSTEMEPC_CDECL *systemepc_csad_t)(unsigned short n, double x);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cnsad_t)(unsigned short n);
typedef double (SYSTEMEPC_CDECL *systemepc_crsad_t)(unsigned short n);
typedef unsigned short (SYSTEMEPC_CDECL *systemepc_ceb_t)(unsigned short n);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cneb_t)(unsigned short n);
typedef unsigned short (SYSTEMEPC_CDECL *systemepc_csb_t)(unsigned short n, unsigned short v);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cnsb_t)(unsigned short n);
typedef unsigned short (SYSTEMEPC_CDECL *systemepc_crsb_t)(unsigned short n);
typedef const char* (SYSTEMEPC_CDECL *systemepc_ctitre_t)(void);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cdetail_t)(void);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_titreparam_t)(unsigned int muet);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_detailparam_t)(unsigned int muet);
typedef double (SYSTEMEPC_STDCALL *systemepc_stdeadouble_t)(double n);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdneadouble_t)(double n);
typedef double (SYSTEMEPC_STDCALL *systemepc_stdsadouble_t)(double n, double x);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdnsadouble_t)(double n);
typedef double (SYSTEMEPC_STDCALL *systemepc_stdrsadouble_t)(double n);
typedef double (SYSTEMEPC_STDCALL *systemepc_stdebdouble_t)(double n);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdnebdouble_t)(double n);
typedef double (SYSTEMEPC_STDCALL *systemepc_stdsbdouble_t)(double n, double v);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdnsbdouble_t)(double n);
typedef double (SYSTEMEPC_STDCALL *systemepc_stdrsbdouble_t)(double n);
typedef double (SYSTEMEPC_CDECL *systemepc_ceadouble_t)(double n);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cneadouble_t)(double n);
typedef double (SYSTEMEPC_CDECL *systemepc_csadouble_t)(double n, double x);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cnsadouble_t)(double n);
typedef double (SYSTEMEPC_CDECL *systemepc_crsadouble_t)(double n);
typedef double (SYSTEMEPC_CDECL *systemepc_cebdouble_t)(double n);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cnebdouble_t)(double n);
typedef double (SYSTEMEPC_CDECL *systemepc_csbdouble_t)(double n, double v);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cnsbdouble_t)(double n);
typedef double (SYSTEMEPC_CDECL *systemepc_crsbdouble_t)(double n);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_titreparamdouble_t)(double muet);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_detailparamdouble_t)(double muet);
typedef float (SYSTEMEPC_STDCALL *systemepc_stdeas_t)(unsigned int muet);
typedef float (SYSTEMEPC_STDCALL *systemepc_stdsas_t)(unsigned short n, float x);
typedef float (SYSTEMEPC_STDCALL *systemepc_stdrsas_t)(unsigned short n);
typedef float (SYSTEMEPC_CDECL *systemepc_ceas_t)(unsigned int muet);
typedef float (SYSTEMEPC_CDECL *systemepc_csas_t)(unsigned short n, float x);
typedef float (SYSTEMEPC_CDECL *systemepc_crsas_t)(unsigned short n);
typedef const double* (SYSTEMEPC_STDCALL *systemepc_pstdead_t)(unsigned short n);
typedef const float* (SYSTEMEPC_STDCALL *systemepc_pstdeas_t)(unsigned short n);
typedef const float* (SYSTEMEPC_CDECL *systemepc_pceas_t)(unsigned short n);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdeadstr_t)(const char* t);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdneadstr_t)(const char* t);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdsadstr_t)(const char* tn, const char* tv);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdnsadstr_t)(const char* t);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdebstr_t)(const char* t);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdnebstr_t)(const char* t);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdsbstr_t)(const char* tn, const char* tv);
typedef const char* (SYSTEMEPC_STDCALL *systemepc_stdnsbstr_t)(const char* t);
typedef const char* (SYSTEMEPC_CDECL *systemepc_ceadstr_t)(const char* t);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cneadstr_t)(const char* t);
typedef const char* (SYSTEMEPC_CDECL *systemepc_csadstr_t)(const char* tn, const char* tv);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cnsadstr_t)(const char* t);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cebstr_t)(const char* t);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cnebstr_t)(const char* t);
typedef const char* (SYSTEMEPC_CDECL *systemepc_csbstr_t)(const char* tn, const char* tv);
typedef const char* (SYSTEMEPC_CDECL *systemepc_cnsbstr_t)(const char* t);

#ifdef SYSTEMEPC_ONE_CONVENTION
/* The register-convention entries, ordinary functions where there is one convention. */
/* 111 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_CDECL ea(unsigned short n);
/* 110 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL nea(unsigned short n);
/* 109 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL ead(unsigned short n);
/* 108 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL nead(unsigned short n);
/* 107 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_CDECL sa(unsigned short n, unsigned short v);
/* 106 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL nsa(unsigned short n);
/* 105 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL sad(unsigned short n, double x);
/* 104 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL nsad(unsigned short n);
/* 103 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_CDECL rsa(unsigned short n);
/* 102 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL rsad(unsigned short n);
/* 101 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_CDECL eb(unsigned short n);
/* 100 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL neb(unsigned short n);
/*  99 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_CDECL sb(unsigned short n, unsigned short v);
/*  98 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL nsb(unsigned short n);
/*  97 */ SYSTEMEPC_IMPORT unsigned short SYSTEMEPC_CDECL rsb(unsigned short n);
/*  96 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL titre(void);
/*  95 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL detail(void);
/*  90 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL eadouble(double n);
/*  89 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL neadouble(double n);
/*  88 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL sadouble(double n, double x);
/*  87 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL nsadouble(double n);
/*  86 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL rsadouble(double n);
/*  85 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL ebdouble(double n);
/*  84 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL nebdouble(double n);
/*  83 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL sbdouble(double n, double v);
/*  82 */ SYSTEMEPC_IMPORT const char* SYSTEMEPC_CDECL nsbdouble(double n);
/*  81 */ SYSTEMEPC_IMPORT double SYSTEMEPC_CDECL rsbdouble(double n);
/*  94 */ SYSTEMEPC_IMPORT const double* SYSTEMEPC_CDECL pead(unsigned short n);
/*  93 */ SYSTEMEPC_IMPORT const double* SYSTEMEPC_CDECL psad(unsigned short n, const double* x);
typedef unsigned short (SYSTEMEPC_CDECL *systemepc_ea_t)(unsigned short n);
typedef const char* (SYSTEMEPC_CDECL *systemepc_nea_t)(unsigned short n);
typedef double (SYSTEMEPC_CDECL *systemepc_ead_t)(unsigned short n);
typedef const char* (SYSTEMEPC_CDECL *systemepc_nead_t)(unsigned short n);
typedef unsigned short (SYSTEMEPC_CDECL *systemepc_sa_t)(unsigned short n, unsigned short v);
typedef const char* (SYSTEMEPC_CDECL *systemepc_nsa_t)(unsigned short n);
typedef double (SYSTEMEPC_CDECL *systemepc_sad_t)(unsigned short n, double x);
typedef const char* (SYSTEMEPC_CDECL *systemepc_nsad_t)(unsigned short n);
typedef unsigned short (SYSTEMEPC_CDECL *systemepc_rsa_t)(unsigned short n);
typedef double (SYSTEMEPC_CDECL *systemepc_rsad_t)(unsigned short n);
typedef unsigned short (SYSTEMEPC_CDECL *systemepc_eb_t)(unsigned short n);
typedef const char* (SYSTEMEPC_CDECL *systemepc_neb_t)(unsigned short n);
typedef unsigned short (SYSTEMEPC_CDECL *systemepc_sb_t)(unsigned short n, unsigned short v);
typedef const char* (SYSTEMEPC_CDECL *systemepc_nsb_t)(unsigned short n);
typedef unsigned short (SYSTEMEPC_CDECL *systemepc_rsb_t)(unsigned short n);
typedef const char* (SYSTEMEPC_CDECL *systemepc_titre_t)(void);
typedef const char* (SYSTEMEPC_CDECL *systemepc_detail_t)(void);
typedef double (SYSTEMEPC_CDECL *systemepc_eadouble_t)(double n);
typedef const char* (SYSTEMEPC_CDECL *systemepc_neadouble_t)(double n);
typedef double (SYSTEMEPC_CDECL *systemepc_sadouble_t)(double n, double x);
typedef const char* (SYSTEMEPC_CDECL *systemepc_nsadouble_t)(double n);
typedef double (SYSTEMEPC_CDECL *systemepc_rsadouble_t)(double n);
typedef double (SYSTEMEPC_CDECL *systemepc_ebdouble_t)(double n);
typedef const char* (SYSTEMEPC_CDECL *systemepc_nebdouble_t)(double n);
typedef double (SYSTEMEPC_CDECL *systemepc_sbdouble_t)(double n, double v);
typedef const char* (SYSTEMEPC_CDECL *systemepc_nsbdouble_t)(double n);
typedef double (SYSTEMEPC_CDECL *systemepc_rsbdouble_t)(double n);
typedef const double* (SYSTEMEPC_CDECL *systemepc_pead_t)(unsigned short n);
typedef const double* (SYSTEMEPC_CDECL *systemepc_psad_t)(unsigned short n, const double* x);
#endif

/* Register convention on 32-bit x86, which C cannot declare: the first three
   integer or pointer arguments in EAX, EDX, ECX (a 16-bit one in the low
   half), the floating-point arguments on the stack pushed in declaration
   order (the last declared at [esp+4] on entry), removed by the callee; a
   16-bit result in AX, a pointer in EAX, a binary64 in ST(0). Free Pascal's
   register convention on i386 is this one: systemepc.pas declares these
   entries.

   ordinal  entry, as C would spell it                             arguments              callee removes
   111      unsigned short ea(unsigned short n)                    n AX                   0
   110      const char* nea(unsigned short n)                      n AX                   0
   109      double ead(unsigned short n)                           n AX                   0
   108      const char* nead(unsigned short n)                     n AX                   0
   107      unsigned short sa(unsigned short n, unsigned short v)  n AX, v DX             0
   106      const char* nsa(unsigned short n)                      n AX                   0
   105      double sad(unsigned short n, double x)                 n AX, x [esp+4]        8
   104      const char* nsad(unsigned short n)                     n AX                   0
   103      unsigned short rsa(unsigned short n)                   n AX                   0
   102      double rsad(unsigned short n)                          n AX                   0
   101      unsigned short eb(unsigned short n)                    n AX                   0
   100      const char* neb(unsigned short n)                      n AX                   0
   99       unsigned short sb(unsigned short n, unsigned short v)  n AX, v DX             0
   98       const char* nsb(unsigned short n)                      n AX                   0
   97       unsigned short rsb(unsigned short n)                   n AX                   0
   96       const char* titre(void)                                -                      0
   95       const char* detail(void)                               -                      0
   90       double eadouble(double n)                              n [esp+4]              8
   89       const char* neadouble(double n)                        n [esp+4]              8
   88       double sadouble(double n, double x)                    n [esp+12], x [esp+4]  16
   87       const char* nsadouble(double n)                        n [esp+4]              8
   86       double rsadouble(double n)                             n [esp+4]              8
   85       double ebdouble(double n)                              n [esp+4]              8
   84       const char* nebdouble(double n)                        n [esp+4]              8
   83       double sbdouble(double n, double v)                    n [esp+12], v [esp+4]  16
   82       const char* nsbdouble(double n)                        n [esp+4]              8
   81       double rsbdouble(double n)                             n [esp+4]              8
   94       const double* pead(unsigned short n)                   n AX                   0
   93       const double* psad(unsigned short n, const double* x)  n AX, x EDX            0
*/

#ifdef __cplusplus
}
#endif

#endif /* SYSTEMEPC_H */
