{ A Pascal host: calls the entries of systemepc.dll of every family, in the
  register, standard-call and C-call conventions, through the unit
  systemepc, and checks what it reads back. It runs with Free Pascal's own
  floating-point state (invalid-operation, zero-divide and overflow
  exceptions unmasked), which the library must neither trip nor change.
  Binary outputs are written on channels 6 and 7, which record without
  acting. Exits with 0 when every check passed. }
program hote_pascal;

{$mode objfpc}
{$asmmode intel}

uses
  systemepc;

var
  reussis, echoues: Integer;

const
  dixieme: Double = 0.1;
  dixieme_simple: Single = 0.1;
  grand: Double = 1e300;
  titre_attendu: PAnsiChar = 'Syst'#$E8'me PC';
  detail_attendu: PAnsiChar = 'DLL (32 bits) pour syst'#$E8'me PC, par Tobrevaz, le 21 avril 2010';
  defilement: PAnsiChar = 'Arr'#$EA't D'#$E9'fil';

{ The caller's stack pointer: equal before and after a run of calls when
  every entry removed exactly the bytes its declaration says. }
function pile: LongWord; assembler; nostackframe;
asm
  lea eax, [esp + 4]
end;

procedure constater(ok: Boolean; const quoi: string);
begin
  if ok then
    Inc(reussis)
  else
  begin
    Inc(echoues);
    WriteLn('FAILED: ', quoi);
  end;
end;

{ Windows-1252 bytes above $7E shown as \xHH. }
function montrer(p: PAnsiChar): string;
const
  chiffres = '0123456789ABCDEF';
begin
  if p = nil then
    Exit('(nil)');
  Result := '"';
  while p^ <> #0 do
  begin
    if (p^ >= ' ') and (p^ < #$7F) then
      Result := Result + p^
    else
      Result := Result + '\x' + chiffres[Ord(p^) shr 4 + 1] + chiffres[Ord(p^) and 15 + 1];
    Inc(p);
  end;
  Result := Result + '"';
end;

function memes_octets(p, q: PAnsiChar): Boolean;
begin
  if p = nil then
    Exit(False);
  if q = nil then
    q := '';
  while (p^ = q^) and (p^ <> #0) do
  begin
    Inc(p);
    Inc(q);
  end;
  Result := p^ = q^;
end;

procedure entier(obtenu, attendu: LongWord; const quoi: string);
begin
  constater(obtenu = attendu, quoi);
  if obtenu <> attendu then
    WriteLn('    gave ', obtenu, ', expected ', attendu);
end;

{ Bit for bit: -0.0 is not 0.0. }
procedure reel(obtenu, attendu: Double; const quoi: string);
begin
  constater(QWord(obtenu) = QWord(attendu), quoi);
  if QWord(obtenu) <> QWord(attendu) then
    WriteLn('    gave ', obtenu, ', expected ', attendu);
end;

procedure simple(obtenu, attendu: Single; const quoi: string);
begin
  constater(LongWord(obtenu) = LongWord(attendu), quoi);
  if LongWord(obtenu) <> LongWord(attendu) then
    WriteLn('    gave ', obtenu, ', expected ', attendu);
end;

procedure texte(obtenu, attendu: PAnsiChar; const quoi: string);
begin
  constater(memes_octets(obtenu, attendu), quoi);
  if not memes_octets(obtenu, attendu) then
    WriteLn('    gave ', montrer(obtenu), ', expected ', montrer(attendu));
end;

{ Serial dates (days since 30 December 1899) of this century. }
function date_plausible(d: Double): Boolean;
begin
  Result := (d > 36526.0) and (d < 73051.0);
end;

procedure famille(const nom: string; avant: Integer);
begin
  WriteLn(nom, ': ', reussis + echoues - avant, ' checks');
end;

procedure base;
var
  debut: LongWord;
  avant: Integer;
begin
  avant := reussis + echoues;
  debut := pile;
  constater(ea(0) < 60, 'ea(0) < 60');
  entier(ea(5), 777, 'ea(5)');
  constater(date_plausible(ead(1)), 'ead(1) is a serial date');
  reel(ead(3), -777.0, 'ead(3)');
  entier(sa(0, 4321), 4321, 'sa(0, 4321)');
  entier(rsa(0), 4321, 'rsa(0)');
  entier(crsa(0), 4321, 'crsa(0)');
  entier(sa(1, 1), 777, 'sa(1, 1)');
  reel(sad(0, dixieme), dixieme, 'sad(0, 0.1)');
  reel(rsad(0), dixieme, 'rsad(0)');
  reel(stdrsad(0), dixieme, 'stdrsad(0)');
  reel(sad(2, 1.0), -777.0, 'sad(2, 1.0)');
  reel(rsad(0), dixieme, 'rsad(0) after sad(2, 1.0)');
  reel(rsad(1), -777.0, 'rsad(1)');
  entier(eb(0), 0, 'eb(0)');
  entier(eb(1), 1, 'eb(1)');
  entier(eb(2), 777, 'eb(2)');
  entier(sb(6, 11), 777, 'sb(6, 11)');
  entier(rsb(6), 11, 'rsb(6)');
  entier(sb(7, 65535), 777, 'sb(7, 65535)');
  entier(rsb(7), 65535, 'rsb(7)');
  entier(rsb(8), 0, 'rsb(8)');
  entier(rsb(9), 777, 'rsb(9)');
  texte(nea(0), 'secondes dans minute', 'nea(0)');
  texte(nea(3), '', 'nea(3)');
  texte(nead(1), 'date.heure', 'nead(1)');
  texte(nsa(0), 'sortie analogique fictive', 'nsa(0)');
  texte(nsad(1), '', 'nsad(1)');
  texte(neb(1), 'EB fictive 1', 'neb(1)');
  texte(nsb(1), 'Verr. Num.', 'nsb(1)');
  texte(nsb(2), defilement, 'nsb(2)');
  texte(nsb(8), '', 'nsb(8)');
  texte(titre, titre_attendu, 'titre');
  texte(detail, detail_attendu, 'detail');
  constater(titre = stdtitre, 'titre = stdtitre');
  constater(detail = cdetail, 'detail = cdetail');
  constater(pile = debut, 'stack balanced');
  WriteLn('  titre = ', montrer(titre), ', ea(0) = ', ea(0), ', ead(1) = ', ead(1):0:6);
  famille('base entries (register)', avant);
end;

procedure standard_et_c;
var
  debut: LongWord;
  avant: Integer;
begin
  avant := reussis + echoues;
  debut := pile;
  constater(stdea(0) < 60, 'stdea(0) < 60');
  entier(stdea(5), 777, 'stdea(5)');
  entier(cea(3), 777, 'cea(3)');
  entier(stdsa(0, 77), 77, 'stdsa(0, 77)');
  entier(rsa(0), 77, 'rsa(0)');
  entier(csa(0, 78), 78, 'csa(0, 78)');
  entier(crsa(0), 78, 'crsa(0)');
  reel(stdsad(0, 2.5), 2.5, 'stdsad(0, 2.5)');
  reel(crsad(0), 2.5, 'crsad(0)');
  reel(csad(0, -1.5), -1.5, 'csad(0, -1.5)');
  reel(stdrsad(0), -1.5, 'stdrsad(0)');
  reel(csad(1, 1.0), -777.0, 'csad(1, 1.0)');
  reel(stdead(4), -777.0, 'stdead(4)');
  constater(date_plausible(cead(1)), 'cead(1) is a serial date');
  entier(stdeb(1), 1, 'stdeb(1)');
  entier(ceb(2), 777, 'ceb(2)');
  entier(stdsb(6, 3), 777, 'stdsb(6, 3)');
  entier(crsb(6), 3, 'crsb(6)');
  entier(csb(7, 4), 777, 'csb(7, 4)');
  entier(stdrsb(7), 4, 'stdrsb(7)');
  texte(stdnea(2), 'secondes dans jour', 'stdnea(2)');
  texte(cnea(0), 'secondes dans minute', 'cnea(0)');
  texte(stdnead(0), 'secondes du jour', 'stdnead(0)');
  texte(cnead(2), '', 'cnead(2)');
  texte(stdnsa(0), 'sortie analogique fictive', 'stdnsa(0)');
  texte(cnsa(1), '', 'cnsa(1)');
  texte(stdnsad(0), 'sortie analogique fictive', 'stdnsad(0)');
  texte(cnsad(0), 'sortie analogique fictive', 'cnsad(0)');
  texte(stdneb(0), 'EB fictive 0', 'stdneb(0)');
  texte(cneb(1), 'EB fictive 1', 'cneb(1)');
  texte(stdnsb(0), 'Verr. Majusc.', 'stdnsb(0)');
  texte(cnsb(3), 'CD ouvert', 'cnsb(3)');
  constater(stdtitre = titre, 'stdtitre = titre');
  constater(ctitre = titre, 'ctitre = titre');
  constater(titreparam(12345) = titre, 'titreparam(12345) = titre');
  constater(stddetail = detail, 'stddetail = detail');
  constater(detailparam(0) = detail, 'detailparam(0) = detail');
  constater(pile = debut, 'stack balanced');
  WriteLn('  stdsad(0, 2.5) = ', stdsad(0, 2.5):0:1, ', cnsb(3) = ', montrer(cnsb(3)));
  famille('standard-call and C-call entries', avant);
end;

procedure tout_en_double;
var
  debut: LongWord;
  avant: Integer;
begin
  avant := reussis + echoues;
  debut := pile;
  { The channel first and the value second, although the register and
    standard-call forms get them in opposite stack order. }
  reel(sadouble(0.0, 5.0), 5.0, 'sadouble(0, 5)');
  reel(rsad(0), 5.0, 'rsad(0) after sadouble');
  reel(stdsadouble(0.0, 6.0), 6.0, 'stdsadouble(0, 6)');
  reel(rsad(0), 6.0, 'rsad(0) after stdsadouble');
  reel(csadouble(0.0, 7.0), 7.0, 'csadouble(0, 7)');
  reel(rsadouble(0.0), 7.0, 'rsadouble(0)');
  reel(stdrsadouble(1.0), -777.0, 'stdrsadouble(1)');
  reel(crsadouble(0.0), 7.0, 'crsadouble(0)');
  reel(sbdouble(6.0, 42.0), 777.0, 'sbdouble(6, 42)');
  entier(rsb(6), 42, 'rsb(6) after sbdouble');
  reel(stdsbdouble(7.0, 43.0), 777.0, 'stdsbdouble(7, 43)');
  entier(rsb(7), 43, 'rsb(7) after stdsbdouble');
  reel(csbdouble(6.0, 2.5), 777.0, 'csbdouble(6, 2.5)');
  reel(rsbdouble(6.0), 2.0, 'rsbdouble(6): 2.5 rounds to 2');
  reel(stdrsbdouble(7.0), 43.0, 'stdrsbdouble(7)');
  reel(crsbdouble(9.0), 777.0, 'crsbdouble(9)');
  reel(eadouble(-1.0), -777.0, 'eadouble(-1): channel 65535');
  constater(date_plausible(stdeadouble(65537.0)), 'stdeadouble(65537): channel 1');
  reel(ceadouble(3.0), -777.0, 'ceadouble(3)');
  reel(ebdouble(1.0), 1.0, 'ebdouble(1)');
  reel(stdebdouble(0.49), 0.0, 'stdebdouble(0.49)');
  reel(cebdouble(2.0), 777.0, 'cebdouble(2)');
  texte(neadouble(0.0), 'secondes du jour', 'neadouble(0)');
  texte(stdneadouble(1.0), 'date.heure', 'stdneadouble(1)');
  texte(cneadouble(2.0), '', 'cneadouble(2)');
  texte(nsadouble(0.0), 'sortie analogique fictive', 'nsadouble(0)');
  texte(stdnsadouble(1.0), '', 'stdnsadouble(1)');
  texte(cnsadouble(0.4), 'sortie analogique fictive', 'cnsadouble(0.4)');
  texte(nebdouble(1.0), 'EB fictive 1', 'nebdouble(1)');
  texte(stdnebdouble(0.0), 'EB fictive 0', 'stdnebdouble(0)');
  texte(cnebdouble(1.5), '', 'cnebdouble(1.5): channel 2');
  texte(nsbdouble(0.0), 'Verr. Majusc.', 'nsbdouble(0)');
  texte(stdnsbdouble(2.0), defilement, 'stdnsbdouble(2)');
  texte(cnsbdouble(3.0), 'CD ouvert', 'cnsbdouble(3)');
  constater(titreparamdouble(1.0) = titre, 'titreparamdouble(1) = titre');
  constater(detailparamdouble(2.0) = detail, 'detailparamdouble(2) = detail');
  constater(pile = debut, 'stack balanced');
  WriteLn('  sadouble(0, 5) = ', sadouble(0.0, 5.0):0:1, ', stdsadouble(0, 6) = ', stdsadouble(0.0, 6.0):0:1,
    ', rsbdouble(6) = ', rsbdouble(6.0):0:1);
  famille('binary64 entries', avant);
end;

procedure simple_et_pointeurs;
var
  debut: LongWord;
  avant: Integer;
  x: Double;
  p: PDouble;
  q: PSingle;
begin
  avant := reussis + echoues;
  debut := pile;
  entier(LongWord(stdeas(7)), $429B8A3D, 'stdeas(7) = 77.77');
  entier(LongWord(ceas(2)), $429B8A3D, 'ceas(2) = 77.77');
  simple(stdsas(0, dixieme_simple), dixieme_simple, 'stdsas(0, 0.1)');
  reel(rsad(0), dixieme_simple, 'rsad(0) after stdsas');
  simple(crsas(0), dixieme_simple, 'crsas(0)');
  simple(csas(0, 2.5), 2.5, 'csas(0, 2.5)');
  simple(stdrsas(0), 2.5, 'stdrsas(0)');
  simple(csas(1, 1.0), -777.0, 'csas(1, 1)');
  simple(stdrsas(1), -777.0, 'stdrsas(1)');
  { Narrowing 1e300 overflows: the host's unmasked overflow must not trap. }
  reel(sad(0, grand), grand, 'sad(0, 1e300)');
  entier(LongWord(stdrsas(0)), $7F800000, 'stdrsas(0) = +Inf');
  entier(LongWord(crsas(0)), $7F800000, 'crsas(0) = +Inf');
  reel(pead(5)^, -777.0, 'pead(5)^');
  constater(date_plausible(pead(1)^), 'pead(1)^ is a serial date');
  x := 3.0;
  p := psad(0, @x);
  reel(p^, 3.0, 'psad(0, @3.0)^');
  reel(rsad(0), 3.0, 'rsad(0) after psad');
  x := 4.0;
  reel(psad(1, @x)^, -777.0, 'psad(1, @4.0)^');
  reel(rsad(0), 3.0, 'rsad(0) after psad(1, ...)');
  reel(x, 4.0, 'psad leaves its argument');
  reel(pstdead(5)^, -777.0, 'pstdead(5)^');
  constater(date_plausible(pstdead(1)^), 'pstdead(1)^ is a serial date');
  simple(pstdeas(3)^, -777.0, 'pstdeas(3)^');
  simple(pceas(4)^, -777.0, 'pceas(4)^');
  { 24 bits leave 1/256 of a day to a serial date of five digits. }
  q := pstdeas(1);
  constater(date_plausible(q^) and (Frac(q^ * 256.0) = 0.0), 'pstdeas(1)^ in steps of 1/256 day');
  q := pceas(0);
  constater((q^ >= 0.0) and (q^ <= 60.0), 'pceas(0)^ is a second');
  constater(pile = debut, 'stack balanced');
  WriteLn('  stdeas(0) = ', stdeas(0):0:8, ', pstdeas(1)^ = ', pstdeas(1)^:0:8, ', pstdead(1)^ = ', pstdead(1)^:0:8);
  famille('binary32 and pointer entries', avant);
end;

procedure en_textes;
var
  debut: LongWord;
  avant: Integer;
  t: PAnsiChar;
begin
  avant := reussis + echoues;
  debut := pile;
  texte(stdebstr('1'), ' 1.00000000000000E+0000', 'stdebstr(''1'')');
  texte(cebstr('2'), ' 7.77000000000000E+0002', 'cebstr(''2'')');
  texte(stdebstr(#9'1'), ' 0.00000000000000E+0000', 'stdebstr(tab ''1'')');
  texte(stdsadstr('0', '2,5'), ' 2.00000000000000E+0000', 'stdsadstr(''0'', ''2,5'')');
  reel(rsad(0), 2.0, 'rsad(0) after stdsadstr');
  texte(csadstr('0', '-0'), '-0.00000000000000E+0000', 'csadstr(''0'', ''-0'')');
  reel(rsad(0), -0.0, 'rsad(0) = -0.0');
  texte(stdsadstr('1', '3'), '-7.77000000000000E+0002', 'stdsadstr(''1'', ''3'')');
  texte(ceadstr('9'), '-7.77000000000000E+0002', 'ceadstr(''9'')');
  texte(stdeadstr('5'), '-7.77000000000000E+0002', 'stdeadstr(''5'')');
  t := ceadstr('1');
  constater((t <> nil) and (Length(t) = 23) and (t[0] = ' ') and (t[1] in ['3'..'7']) and (t[2] = '.') and
    memes_octets(t + 17, 'E+0004'),
    'ceadstr(''1'') is a serial date');
  texte(stdsbstr('6', '3'), ' 7.77000000000000E+0002', 'stdsbstr(''6'', ''3'')');
  entier(rsb(6), 3, 'rsb(6) after stdsbstr');
  texte(csbstr('7', '1.5'), ' 7.77000000000000E+0002', 'csbstr(''7'', ''1.5'')');
  entier(rsb(7), 2, 'rsb(7) after csbstr');
  texte(stdneadstr('0'), 'secondes du jour', 'stdneadstr(''0'')');
  texte(cneadstr(nil), 'secondes du jour', 'cneadstr(nil)');
  texte(stdnsadstr('0'), 'sortie analogique fictive', 'stdnsadstr(''0'')');
  texte(cnsadstr('1'), '', 'cnsadstr(''1'')');
  texte(stdnebstr('1'), 'EB fictive 1', 'stdnebstr(''1'')');
  texte(cnebstr(''), 'EB fictive 0', 'cnebstr('''')');
  texte(stdnsbstr('1.5'), defilement, 'stdnsbstr(''1.5'')');
  texte(cnsbstr('3'), 'CD ouvert', 'cnsbstr(''3'')');
  constater(pile = debut, 'stack balanced');
  WriteLn('  ceadstr(''1'') = ', montrer(ceadstr('1')), ', stdsadstr(''0'', ''1e3 '') = ',
    montrer(stdsadstr('0', '1e3 ')));
  famille('text entries', avant);
end;

var
  cw: Word;
  mxcsr: LongWord;
begin
  cw := Get8087CW;
  mxcsr := GetMXCSR;
  WriteLn('Pascal host: x87 control word $', HexStr(cw, 4), ', MXCSR $', HexStr(mxcsr, 4));
  base;
  standard_et_c;
  tout_en_double;
  simple_et_pointeurs;
  en_textes;
  entier(Get8087CW, cw, 'x87 control word unchanged');
  { The control bits: on x86-64 this host's own arithmetic raises flags in MXCSR. }
  entier(GetMXCSR and $FFC0, mxcsr and $FFC0, 'MXCSR control bits unchanged');
  WriteLn('Pascal host: ', reussis, ' passed, ', echoues, ' failed');
  if echoues <> 0 then
    Halt(1);
end.
