/* systemepc.h: the standard-call and C-call entries of systemepc.dll for C
   and C++ hosts on 32-bit x86 (mingw-w64 GCC or Microsoft's compiler).

   Generated from the table of entries (entries/entrees.tab) by
   tools/declarations/generer_declarations; do not edit. Regenerate with
   cmake --build build/natif --target declarations

   Every entry takes its arguments and returns its result by value; errors are
   values: 777 for integer results, -777.0 for real ones, the empty text for
   names. Texts are NUL-terminated Windows-1252 and belong to the library: name
   texts live as long as it is loaded; number texts and the values behind
   returned pointers stay valid at least until the same thread calls the
   library again. Only the low 16 bits of a 16-bit argument are read.

   The entries are exported under undecorated names (stdea, cea). A host
   either calls the prototypes below directly, linking with the import
   library libsystemepc.dll.a built beside the DLL (it maps the compiler's
   names _stdea@4 and _cea onto the exports; Microsoft's linker reads it too,
   with /SAFESEH:NO as its members carry no handler table) and defining
   SYSTEMEPC_IMPORT as __declspec(dllimport) to call through the import
   table; or it loads the DLL and calls through GetProcAddress with the
   systemepc_<name>_t pointer types. */
#ifndef SYSTEMEPC_H
#define SYSTEMEPC_H

#if !defined(__i386__) && !defined(_M_IX86)
#error "systemepc.dll is a 32-bit x86 library"
#endif

#ifndef SYSTEMEPC_IMPORT
#define SYSTEMEPC_IMPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* 16-bit integers, binary64 values and name texts. */
/*  80 */ SYSTEMEPC_IMPORT unsigned short __stdcall stdea(unsigned short n);
/*  79 */ SYSTEMEPC_IMPORT const char* __stdcall stdnea(unsigned short n);
/*  78 */ SYSTEMEPC_IMPORT double __stdcall stdead(unsigned short n);
/*  77 */ SYSTEMEPC_IMPORT const char* __stdcall stdnead(unsigned short n);
/*  76 */ SYSTEMEPC_IMPORT unsigned short __stdcall stdsa(unsigned short n, unsigned short v);
/*  75 */ SYSTEMEPC_IMPORT const char* __stdcall stdnsa(unsigned short n);
/*  74 */ SYSTEMEPC_IMPORT double __stdcall stdsad(unsigned short n, double x);
/*  73 */ SYSTEMEPC_IMPORT const char* __stdcall stdnsad(unsigned short n);
/*  72 */ SYSTEMEPC_IMPORT unsigned short __stdcall stdeb(unsigned short n);
/*  71 */ SYSTEMEPC_IMPORT const char* __stdcall stdneb(unsigned short n);
/*  70 */ SYSTEMEPC_IMPORT unsigned short __stdcall stdsb(unsigned short n, unsigned short v);
/*  69 */ SYSTEMEPC_IMPORT const char* __stdcall stdnsb(unsigned short n);
/*  68 */ SYSTEMEPC_IMPORT double __stdcall stdrsad(unsigned short n);
/*  67 */ SYSTEMEPC_IMPORT unsigned short __stdcall stdrsb(unsigned short n);
/*  66 */ SYSTEMEPC_IMPORT const char* __stdcall stdtitre(void);
/*  65 */ SYSTEMEPC_IMPORT const char* __stdcall stddetail(void);
/*  51 */ SYSTEMEPC_IMPORT unsigned short __cdecl cea(unsigned short n);
/*  50 */ SYSTEMEPC_IMPORT const char* __cdecl cnea(unsigned short n);
/*  49 */ SYSTEMEPC_IMPORT double __cdecl cead(unsigned short n);
/*  48 */ SYSTEMEPC_IMPORT const char* __cdecl cnead(unsigned short n);
/*  47 */ SYSTEMEPC_IMPORT unsigned short __cdecl csa(unsigned short n, unsigned short v);
/*  46 */ SYSTEMEPC_IMPORT const char* __cdecl cnsa(unsigned short n);
/*  45 */ SYSTEMEPC_IMPORT unsigned short __cdecl crsa(unsigned short n);
/*  44 */ SYSTEMEPC_IMPORT double __cdecl csad(unsigned short n, double x);
/*  43 */ SYSTEMEPC_IMPORT const char* __cdecl cnsad(unsigned short n);
/*  42 */ SYSTEMEPC_IMPORT double __cdecl crsad(unsigned short n);
/*  41 */ SYSTEMEPC_IMPORT unsigned short __cdecl ceb(unsigned short n);
/*  40 */ SYSTEMEPC_IMPORT const char* __cdecl cneb(unsigned short n);
/*  39 */ SYSTEMEPC_IMPORT unsigned short __cdecl csb(unsigned short n, unsigned short v);
/*  38 */ SYSTEMEPC_IMPORT const char* __cdecl cnsb(unsigned short n);
/*  37 */ SYSTEMEPC_IMPORT unsigned short __cdecl crsb(unsigned short n);
/*  36 */ SYSTEMEPC_IMPORT const char* __cdecl ctitre(void);
/*  35 */ SYSTEMEPC_IMPORT const char* __cdecl cdetail(void);
/*  20 */ SYSTEMEPC_IMPORT const char* __stdcall titreparam(unsigned int muet);
/*  19 */ SYSTEMEPC_IMPORT const char* __stdcall detailparam(unsigned int muet);

/* Every number as a binary64; integer operands rounded in the caller's rounding mode. */
/*  61 */ SYSTEMEPC_IMPORT double __stdcall stdeadouble(double n);
/*  60 */ SYSTEMEPC_IMPORT const char* __stdcall stdneadouble(double n);
/*  59 */ SYSTEMEPC_IMPORT double __stdcall stdsadouble(double n, double x);
/*  58 */ SYSTEMEPC_IMPORT const char* __stdcall stdnsadouble(double n);
/*  57 */ SYSTEMEPC_IMPORT double __stdcall stdrsadouble(double n);
/*  56 */ SYSTEMEPC_IMPORT double __stdcall stdebdouble(double n);
/*  55 */ SYSTEMEPC_IMPORT const char* __stdcall stdnebdouble(double n);
/*  54 */ SYSTEMEPC_IMPORT double __stdcall stdsbdouble(double n, double v);
/*  53 */ SYSTEMEPC_IMPORT const char* __stdcall stdnsbdouble(double n);
/*  52 */ SYSTEMEPC_IMPORT double __stdcall stdrsbdouble(double n);
/*  30 */ SYSTEMEPC_IMPORT double __cdecl ceadouble(double n);
/*  29 */ SYSTEMEPC_IMPORT const char* __cdecl cneadouble(double n);
/*  28 */ SYSTEMEPC_IMPORT double __cdecl csadouble(double n, double x);
/*  27 */ SYSTEMEPC_IMPORT const char* __cdecl cnsadouble(double n);
/*  26 */ SYSTEMEPC_IMPORT double __cdecl crsadouble(double n);
/*  25 */ SYSTEMEPC_IMPORT double __cdecl cebdouble(double n);
/*  24 */ SYSTEMEPC_IMPORT const char* __cdecl cnebdouble(double n);
/*  23 */ SYSTEMEPC_IMPORT double __cdecl csbdouble(double n, double v);
/*  22 */ SYSTEMEPC_IMPORT const char* __cdecl cnsbdouble(double n);
/*  21 */ SYSTEMEPC_IMPORT double __cdecl crsbdouble(double n);
/*  18 */ SYSTEMEPC_IMPORT const char* __stdcall titreparamdouble(double muet);
/*  17 */ SYSTEMEPC_IMPORT const char* __stdcall detailparamdouble(double muet);

/* Analog values as binary32, and through pointers to values held by the library. */
/*  64 */ SYSTEMEPC_IMPORT float __stdcall stdeas(unsigned int muet);
/*  63 */ SYSTEMEPC_IMPORT float __stdcall stdsas(unsigned short n, float x);
/*  62 */ SYSTEMEPC_IMPORT float __stdcall stdrsas(unsigned short n);
/*  34 */ SYSTEMEPC_IMPORT float __cdecl ceas(unsigned int muet);
/*  33 */ SYSTEMEPC_IMPORT float __cdecl csas(unsigned short n, float x);
/*  32 */ SYSTEMEPC_IMPORT float __cdecl crsas(unsigned short n);
/*  92 */ SYSTEMEPC_IMPORT const double* __stdcall pstdead(unsigned short n);
/*  91 */ SYSTEMEPC_IMPORT const float* __stdcall pstdeas(unsigned short n);
/*  31 */ SYSTEMEPC_IMPORT const float* __cdecl pceas(unsigned short n);

/* Numbers as texts: arguments parsed, numbers written in 23 characters. */
/*  16 */ SYSTEMEPC_IMPORT const char* __stdcall stdeadstr(const char* t);
/*  15 */ SYSTEMEPC_IMPORT const char* __stdcall stdneadstr(const char* t);
/*  14 */ SYSTEMEPC_IMPORT const char* __stdcall stdsadstr(const char* tn, const char* tv);
/*  13 */ SYSTEMEPC_IMPORT const char* __stdcall stdnsadstr(const char* t);
/*  12 */ SYSTEMEPC_IMPORT const char* __stdcall stdebstr(const char* t);
/*  11 */ SYSTEMEPC_IMPORT const char* __stdcall stdnebstr(const char* t);
/*  10 */ SYSTEMEPC_IMPORT const char* __stdcall stdsbstr(const char* tn, const char* tv);
/*   9 */ SYSTEMEPC_IMPORT const char* __stdcall stdnsbstr(const char* t);
/*   8 */ SYSTEMEPC_IMPORT const char* __cdecl ceadstr(const char* t);
/*   7 */ SYSTEMEPC_IMPORT const char* __cdecl cneadstr(const char* t);
/*   6 */ SYSTEMEPC_IMPORT const char* __cdecl csadstr(const char* tn, const char* tv);
/*   5 */ SYSTEMEPC_IMPORT const char* __cdecl cnsadstr(const char* t);
/*   4 */ SYSTEMEPC_IMPORT const char* __cdecl cebstr(const char* t);
/*   3 */ SYSTEMEPC_IMPORT const char* __cdecl cnebstr(const char* t);
/*   2 */ SYSTEMEPC_IMPORT const char* __cdecl csbstr(const char* tn, const char* tv);
/*   1 */ SYSTEMEPC_IMPORT const char* __cdecl cnsbstr(const char* t);

/* Pointer types for GetProcAddress. */
typedef unsigned short (__stdcall *systemepc_stdea_t)(unsigned short n);
typedef const char* (__stdcall *systemepc_stdnea_t)(unsigned short n);
typedef double (__stdcall *systemepc_stdead_t)(unsigned short n);
typedef const char* (__stdcall *systemepc_stdnead_t)(unsigned short n);
typedef unsigned short (__stdcall *systemepc_stdsa_t)(unsigned short n, unsigned short v);
typedef const char* (__stdcall *systemepc_stdnsa_t)(unsigned short n);
typedef double (__stdcall *systemepc_stdsad_t)(unsigned short n, double x);
typedef const char* (__stdcall *systemepc_stdnsad_t)(unsigned short n);
typedef unsigned short (__stdcall *systemepc_stdeb_t)(unsigned short n);
typedef const char* (__stdcall *systemepc_stdneb_t)(unsigned short n);
typedef unsigned short (__stdcall *systemepc_stdsb_t)(unsigned short n, unsigned short v);
typedef const char* (__stdcall *systemepc_stdnsb_t)(unsigned short n);
typedef double (__stdcall *systemepc_stdrsad_t)(unsigned short n);
typedef unsigned short (__stdcall *systemepc_stdrsb_t)(unsigned short n);
typedef const char* (__stdcall *systemepc_stdtitre_t)(void);
typedef const char* (__stdcall *systemepc_stddetail_t)(void);
typedef unsigned short (__cdecl *systemepc_cea_t)(unsigned short n);
typedef const char* (__cdecl *systemepc_cnea_t)(unsigned short n);
typedef double (__cdecl *systemepc_cead_t)(unsigned short n);
typedef const char* (__cdecl *systemepc_cnead_t)(unsigned short n);
typedef unsigned short (__cdecl *systemepc_csa_t)(unsigned short n, unsigned short v);
typedef const char* (__cdecl *systemepc_cnsa_t)(unsigned short n);
typedef unsigned short (__cdecl *systemepc_crsa_t)(unsigned short n);
typedef double (__cdecl *systemepc_csad_t)(unsigned short n, double x);
typedef const char* (__cdecl *systemepc_cnsad_t)(unsigned short n);
typedef double (__cdecl *systemepc_crsad_t)(unsigned short n);
typedef unsigned short (__cdecl *systemepc_ceb_t)(unsigned short n);
typedef const char* (__cdecl *systemepc_cneb_t)(unsigned short n);
typedef unsigned short (__cdecl *systemepc_csb_t)(unsigned short n, unsigned short v);
typedef const char* (__cdecl *systemepc_cnsb_t)(unsigned short n);
typedef unsigned short (__cdecl *systemepc_crsb_t)(unsigned short n);
typedef const char* (__cdecl *systemepc_ctitre_t)(void);
typedef const char* (__cdecl *systemepc_cdetail_t)(void);
typedef const char* (__stdcall *systemepc_titreparam_t)(unsigned int muet);
typedef const char* (__stdcall *systemepc_detailparam_t)(unsigned int muet);
typedef double (__stdcall *systemepc_stdeadouble_t)(double n);
typedef const char* (__stdcall *systemepc_stdneadouble_t)(double n);
typedef double (__stdcall *systemepc_stdsadouble_t)(double n, double x);
typedef const char* (__stdcall *systemepc_stdnsadouble_t)(double n);
typedef double (__stdcall *systemepc_stdrsadouble_t)(double n);
typedef double (__stdcall *systemepc_stdebdouble_t)(double n);
typedef const char* (__stdcall *systemepc_stdnebdouble_t)(double n);
typedef double (__stdcall *systemepc_stdsbdouble_t)(double n, double v);
typedef const char* (__stdcall *systemepc_stdnsbdouble_t)(double n);
typedef double (__stdcall *systemepc_stdrsbdouble_t)(double n);
typedef double (__cdecl *systemepc_ceadouble_t)(double n);
typedef const char* (__cdecl *systemepc_cneadouble_t)(double n);
typedef double (__cdecl *systemepc_csadouble_t)(double n, double x);
typedef const char* (__cdecl *systemepc_cnsadouble_t)(double n);
typedef double (__cdecl *systemepc_crsadouble_t)(double n);
typedef double (__cdecl *systemepc_cebdouble_t)(double n);
typedef const char* (__cdecl *systemepc_cnebdouble_t)(double n);
typedef double (__cdecl *systemepc_csbdouble_t)(double n, double v);
typedef const char* (__cdecl *systemepc_cnsbdouble_t)(double n);
typedef double (__cdecl *systemepc_crsbdouble_t)(double n);
typedef const char* (__stdcall *systemepc_titreparamdouble_t)(double muet);
typedef const char* (__stdcall *systemepc_detailparamdouble_t)(double muet);
typedef float (__stdcall *systemepc_stdeas_t)(unsigned int muet);
typedef float (__stdcall *systemepc_stdsas_t)(unsigned short n, float x);
typedef float (__stdcall *systemepc_stdrsas_t)(unsigned short n);
typedef float (__cdecl *systemepc_ceas_t)(unsigned int muet);
typedef float (__cdecl *systemepc_csas_t)(unsigned short n, float x);
typedef float (__cdecl *systemepc_crsas_t)(unsigned short n);
typedef const double* (__stdcall *systemepc_pstdead_t)(unsigned short n);
typedef const float* (__stdcall *systemepc_pstdeas_t)(unsigned short n);
typedef const float* (__cdecl *systemepc_pceas_t)(unsigned short n);
typedef const char* (__stdcall *systemepc_stdeadstr_t)(const char* t);
typedef const char* (__stdcall *systemepc_stdneadstr_t)(const char* t);
typedef const char* (__stdcall *systemepc_stdsadstr_t)(const char* tn, const char* tv);
typedef const char* (__stdcall *systemepc_stdnsadstr_t)(const char* t);
typedef const char* (__stdcall *systemepc_stdebstr_t)(const char* t);
typedef const char* (__stdcall *systemepc_stdnebstr_t)(const char* t);
typedef const char* (__stdcall *systemepc_stdsbstr_t)(const char* tn, const char* tv);
typedef const char* (__stdcall *systemepc_stdnsbstr_t)(const char* t);
typedef const char* (__cdecl *systemepc_ceadstr_t)(const char* t);
typedef const char* (__cdecl *systemepc_cneadstr_t)(const char* t);
typedef const char* (__cdecl *systemepc_csadstr_t)(const char* tn, const char* tv);
typedef const char* (__cdecl *systemepc_cnsadstr_t)(const char* t);
typedef const char* (__cdecl *systemepc_cebstr_t)(const char* t);
typedef const char* (__cdecl *systemepc_cnebstr_t)(const char* t);
typedef const char* (__cdecl *systemepc_csbstr_t)(const char* tn, const char* tv);
typedef const char* (__cdecl *systemepc_cnsbstr_t)(const char* t);

/* Register convention, which C cannot declare: the first three integer or
   pointer arguments in EAX, EDX, ECX (a 16-bit one in the low half), the
   floating-point arguments on the stack pushed in declaration order (the
   last declared at [esp+4] on entry), removed by the callee; a 16-bit result
   in AX, a pointer in EAX, a binary64 in ST(0). Free Pascal's register
   convention on i386 is this one: systemepc.pas declares these entries.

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
