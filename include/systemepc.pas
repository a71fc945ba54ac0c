{ systemepc.pas: the entries of systemepc.dll (32-bit and 64-bit Windows)
  and libsystemepc.so (Linux on x86-64, aarch64 and armhf) for Pascal hosts,
  every one in its own convention (Free Pascal's register convention on i386
  is the library's; on x86-64 and ARM all three are the system's one
  convention).

  Generated from the table of entries (table/entrees.tab) by
  tools/declarations/generer_declarations; do not edit. Regenerate with
  cmake --build build/substitut --target declarations

  Errors are values: 777 for integer results, -777.0 for real ones, the
  empty text for names. Texts are NUL-terminated Windows-1252 and belong to
  the library: name texts live as long as it is loaded; number texts and the
  values behind returned pointers stay valid at least until the same thread
  calls the library again. }
unit systemepc;

interface

const
  { The release of the library these declarations describe. }
  version_systemepc = '1.0.0';
{$ifdef MSWINDOWS}
  bibliotheque_systemepc = 'systemepc.dll';
{$else}
  bibliotheque_systemepc = 'libsystemepc.so';
{$endif}

{ Base entries: the operations under their own names. }
function ea(n: Word): Word; register; external bibliotheque_systemepc name 'ea'; { 111 }
function nea(n: Word): PAnsiChar; register; external bibliotheque_systemepc name 'nea'; { 110 }
function ead(n: Word): Double; register; external bibliotheque_systemepc name 'ead'; { 109 }
function nead(n: Word): PAnsiChar; register; external bibliotheque_systemepc name 'nead'; { 108 }
function sa(n: Word; v: Word): Word; register; external bibliotheque_systemepc name 'sa'; { 107 }
function nsa(n: Word): PAnsiChar; register; external bibliotheque_systemepc name 'nsa'; { 106 }
function sad(n: Word; x: Double): Double; register; external bibliotheque_systemepc name 'sad'; { 105 }
function nsad(n: Word): PAnsiChar; register; external bibliotheque_systemepc name 'nsad'; { 104 }
function rsa(n: Word): Word; register; external bibliotheque_systemepc name 'rsa'; { 103 }
function rsad(n: Word): Double; register; external bibliotheque_systemepc name 'rsad'; { 102 }
function eb(n: Word): Word; register; external bibliotheque_systemepc name 'eb'; { 101 }
function neb(n: Word): PAnsiChar; register; external bibliotheque_systemepc name 'neb'; { 100 }
function sb(n: Word; v: Word): Word; register; external bibliotheque_systemepc name 'sb'; { 99 }
function nsb(n: Word): PAnsiChar; register; external bibliotheque_systemepc name 'nsb'; { 98 }
function rsb(n: Word): Word; register; external bibliotheque_systemepc name 'rsb'; { 97 }
function titre: PAnsiChar; register; external bibliotheque_systemepc name 'titre'; { 96 }
function detail: PAnsiChar; register; external bibliotheque_systemepc name 'detail'; { 95 }

{ 16-bit integers, binary64 values and name texts. }
function stdea(n: Word): Word; stdcall; external bibliotheque_systemepc name 'stdea'; { 80 }
function stdnea(n: Word): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdnea'; { 79 }
function stdead(n: Word): Double; stdcall; external bibliotheque_systemepc name 'stdead'; { 78 }
function stdnead(n: Word): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdnead'; { 77 }
function stdsa(n: Word; v: Word): Word; stdcall; external bibliotheque_systemepc name 'stdsa'; { 76 }
function stdnsa(n: Word): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdnsa'; { 75 }
function stdsad(n: Word; x: Double): Double; stdcall; external bibliotheque_systemepc name 'stdsad'; { 74 }
function stdnsad(n: Word): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdnsad'; { 73 }
function stdeb(n: Word): Word; stdcall; external bibliotheque_systemepc name 'stdeb'; { 72 }
function stdneb(n: Word): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdneb'; { 71 }
function stdsb(n: Word; v: Word): Word; stdcall; external bibliotheque_systemepc name 'stdsb'; { 70 }
function stdnsb(n: Word): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdnsb'; { 69 }
function stdrsad(n: Word): Double; stdcall; external bibliotheque_systemepc name 'stdrsad'; { 68 }
function stdrsb(n: Word): Word; stdcall; external bibliotheque_systemepc name 'stdrsb'; { 67 }
function stdtitre: PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdtitre'; { 66 }
function stddetail: PAnsiChar; stdcall; external bibliotheque_systemepc name 'stddetail'; { 65 }
function cea(n: Word): Word; cdecl; external bibliotheque_systemepc name 'cea'; { 51 }
function cnea(n: Word): PAnsiChar; cdecl; external bibliotheque_systemepc name 'cnea'; { 50 }
function cead(n: Word): Double; cdecl; external bibliotheque_systemepc name 'cead'; { 49 }
function cnead(n: Word): PAnsiChar; cdecl; external bibliotheque_systemepc name 'cnead'; { 48 }
function csa(n: Word; v: Word): Word; cdecl; external bibliotheque_systemepc name 'csa'; { 47 }
function cnsa(n: Word): PAnsiChar; cdecl; external bibliotheque_systemepc name 'cnsa'; { 46 }
function crsa(n: Word): Word; cdecl; external bibliotheque_systemepc name 'crsa'; { 45 }
function csad(n: Word; x: Double): Double; cdecl; external bibliotheque_systemepc name 'csad'; { 44 }
function cnsad(n: Word): PAnsiChar; cdecl; external bibliotheque_systemepc name 'cnsad'; { 43 }
function crsad(n: Word): Double; cdecl; external bibliotheque_systemepc name 'crsad'; { 42 }
function ceb(n: Word): Word; cdecl; external bibliotheque_systemepc name 'ceb'; { 41 }
function cneb(n: Word): PAnsiChar; cdecl; external bibliotheque_systemepc name 'cneb'; { 40 }
function csb(n: Word; v: Word): Word; cdecl; external bibliotheque_systemepc name 'csb'; { 39 }
function cnsb(n: Word): PAnsiChar; cdecl; external bibliotheque_systemepc name 'cnsb'; { 38 }
function crsb(n: Word): Word; cdecl; external bibliotheque_systemepc name 'crsb'; { 37 }
function ctitre: PAnsiChar; cdecl; external bibliotheque_systemepc name 'ctitre'; { 36 }
function cdetail: PAnsiChar; cdecl; external bibliotheque_systemepc name 'cdetail'; { 35 }
function titreparam(muet: LongWord): PAnsiChar; stdcall; external bibliotheque_systemepc name 'titreparam'; { 20 }
function detailparam(muet: LongWord): PAnsiChar; stdcall; external bibliotheque_systemepc name 'detailparam'; { 19 }

{ Every number as a binary64; integer operands rounded in the caller's rounding mode. }
function eadouble(n: Double): Double; register; external bibliotheque_systemepc name 'eadouble'; { 90 }
function neadouble(n: Double): PAnsiChar; register; external bibliotheque_systemepc name 'neadouble'; { 89 }
function sadouble(n: Double; x: Double): Double; register; external bibliotheque_systemepc name 'sadouble'; { 88 }
function nsadouble(n: Double): PAnsiChar; register; external bibliotheque_systemepc name 'nsadouble'; { 87 }
function rsadouble(n: Double): Double; register; external bibliotheque_systemepc name 'rsadouble'; { 86 }
function ebdouble(n: Double): Double; register; external bibliotheque_systemepc name 'ebdouble'; { 85 }
function nebdouble(n: Double): PAnsiChar; register; external bibliotheque_systemepc name 'nebdouble'; { 84 }
function sbdouble(n: Double; v: Double): Double; register; external bibliotheque_systemepc name 'sbdouble'; { 83 }
function nsbdouble(n: Double): PAnsiChar; register; external bibliotheque_systemepc name 'nsbdouble'; { 82 }
function rsbdouble(n: Double): Double; register; external bibliotheque_systemepc name 'rsbdouble'; { 81 }
function stdeadouble(n: Double): Double; stdcall; external bibliotheque_systemepc name 'stdeadouble'; { 61 }
function stdneadouble(n: Double): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdneadouble'; { 60 }
function stdsadouble(n: Double; x: Double): Double; stdcall; external bibliotheque_systemepc name 'stdsadouble'; { 59 }
function stdnsadouble(n: Double): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdnsadouble'; { 58 }
function stdrsadouble(n: Double): Double; stdcall; external bibliotheque_systemepc name 'stdrsadouble'; { 57 }
function stdebdouble(n: Double): Double; stdcall; external bibliotheque_systemepc name 'stdebdouble'; { 56 }
function stdnebdouble(n: Double): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdnebdouble'; { 55 }
function stdsbdouble(n: Double; v: Double): Double; stdcall; external bibliotheque_systemepc name 'stdsbdouble'; { 54 }
function stdnsbdouble(n: Double): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdnsbdouble'; { 53 }
function stdrsbdouble(n: Double): Double; stdcall; external bibliotheque_systemepc name 'stdrsbdouble'; { 52 }
function ceadouble(n: Double): Double; cdecl; external bibliotheque_systemepc name 'ceadouble'; { 30 }
function cneadouble(n: Double): PAnsiChar; cdecl; external bibliotheque_systemepc name 'cneadouble'; { 29 }
function csadouble(n: Double; x: Double): Double; cdecl; external bibliotheque_systemepc name 'csadouble'; { 28 }
function cnsadouble(n: Double): PAnsiChar; cdecl; external bibliotheque_systemepc name 'cnsadouble'; { 27 }
function crsadouble(n: Double): Double; cdecl; external bibliotheque_systemepc name 'crsadouble'; { 26 }
function cebdouble(n: Double): Double; cdecl; external bibliotheque_systemepc name 'cebdouble'; { 25 }
function cnebdouble(n: Double): PAnsiChar; cdecl; external bibliotheque_systemepc name 'cnebdouble'; { 24 }
function csbdouble(n: Double; v: Double): Double; cdecl; external bibliotheque_systemepc name 'csbdouble'; { 23 }
function cnsbdouble(n: Double): PAnsiChar; cdecl; external bibliotheque_systemepc name 'cnsbdouble'; { 22 }
function crsbdouble(n: Double): Double; cdecl; external bibliotheque_systemepc name 'crsbdouble'; { 21 }
function titreparamdouble(muet: Double): PAnsiChar; stdcall; external bibliotheque_systemepc name 'titreparamdouble'; { 18 }
function detailparamdouble(muet: Double): PAnsiChar; stdcall; external bibliotheque_systemepc name 'detailparamdouble'; { 17 }

{ Analog values as binary32, and through pointers to values held by the library. }
function stdeas(muet: LongWord): Single; stdcall; external bibliotheque_systemepc name 'stdeas'; { 64 }
function stdsas(n: Word; x: Single): Single; stdcall; external bibliotheque_systemepc name 'stdsas'; { 63 }
function stdrsas(n: Word): Single; stdcall; external bibliotheque_systemepc name 'stdrsas'; { 62 }
function ceas(muet: LongWord): Single; cdecl; external bibliotheque_systemepc name 'ceas'; { 34 }
function csas(n: Word; x: Single): Single; cdecl; external bibliotheque_systemepc name 'csas'; { 33 }
function crsas(n: Word): Single; cdecl; external bibliotheque_systemepc name 'crsas'; { 32 }
function pead(n: Word): PDouble; register; external bibliotheque_systemepc name 'pead'; { 94 }
function psad(n: Word; x: PDouble): PDouble; register; external bibliotheque_systemepc name 'psad'; { 93 }
function pstdead(n: Word): PDouble; stdcall; external bibliotheque_systemepc name 'pstdead'; { 92 }
function pstdeas(n: Word): PSingle; stdcall; external bibliotheque_systemepc name 'pstdeas'; { 91 }
function pceas(n: Word): PSingle; cdecl; external bibliotheque_systemepc name 'pceas'; { 31 }

{ Numbers as texts: arguments parsed, numbers written in 23 characters. }
function stdeadstr(t: PAnsiChar): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdeadstr'; { 16 }
function stdneadstr(t: PAnsiChar): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdneadstr'; { 15 }
function stdsadstr(tn: PAnsiChar; tv: PAnsiChar): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdsadstr'; { 14 }
function stdnsadstr(t: PAnsiChar): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdnsadstr'; { 13 }
function stdebstr(t: PAnsiChar): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdebstr'; { 12 }
function stdnebstr(t: PAnsiChar): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdnebstr'; { 11 }
function stdsbstr(tn: PAnsiChar; tv: PAnsiChar): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdsbstr'; { 10 }
function stdnsbstr(t: PAnsiChar): PAnsiChar; stdcall; external bibliotheque_systemepc name 'stdnsbstr'; { 9 }
function ceadstr(t: PAnsiChar): PAnsiChar; cdecl; external bibliotheque_systemepc name 'ceadstr'; { 8 }
function cneadstr(t: PAnsiChar): PAnsiChar; cdecl; external bibliotheque_systemepc name 'cneadstr'; { 7 }
function csadstr(tn: PAnsiChar; tv: PAnsiChar): PAnsiChar; cdecl; external bibliotheque_systemepc name 'csadstr'; { 6 }
function cnsadstr(t: PAnsiChar): PAnsiChar; cdecl; external bibliotheque_systemepc name 'cnsadstr'; { 5 }
function cebstr(t: PAnsiChar): PAnsiChar; cdecl; external bibliotheque_systemepc name 'cebstr'; { 4 }
function cnebstr(t: PAnsiChar): PAnsiChar; cdecl; external bibliotheque_systemepc name 'cnebstr'; { 3 }
function csbstr(tn: PAnsiChar; tv: PAnsiChar): PAnsiChar; cdecl; external bibliotheque_systemepc name 'csbstr'; { 2 }
function cnsbstr(t: PAnsiChar): PAnsiChar; cdecl; external bibliotheque_systemepc name 'cnsbstr'; { 1 }

implementation

end.
