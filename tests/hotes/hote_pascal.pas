{ A Pascal host: calls the entries of systemepc.dll of every family, in the
  register, standard-call and C-call conventions, through the unit
  systemepc, and checks what it reads back. It runs with Free Pascal's own
  floating-point state (invalid-operation, zero-divide and overflow
  exceptions unmasked), which the library must neither trip nor change.
  Binary outputs are written on channels 6 and 7, which record without
  acting. The names, title, detail and error values expected are read from
  the instrument's answers written out in the file given as the argument.
  Exits with 0 when every check passed. }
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

type
  TMots = array of AnsiString;

var
  { The instrument's answers, as lines of words. }
  reponses: array of TMots;
  erreur_entiere: LongWord;
  erreur_reelle: Double;

{ A line's words; a text in double quotes is one word, its bytes above $7E
  written \xHH. }
function mots(const ligne: AnsiString): TMots;
const
  chiffres = '0123456789ABCDEF';
var
  i: Integer;
  mot: AnsiString;
begin
  Result := nil;
  i := 1;
  while i <= Length(ligne) do
  begin
    if ligne[i] = ' ' then
    begin
      Inc(i);
      Continue;
    end;
    mot := '';
    if ligne[i] = '"' then
    begin
      Inc(i);
      while (i <= Length(ligne)) and (ligne[i] <> '"') do
        if (ligne[i] = '\') and (i + 3 <= Length(ligne)) and (ligne[i + 1] = 'x') then
        begin
          mot := mot + Chr(16 * (Pos(UpCase(ligne[i + 2]), chiffres) - 1) + Pos(UpCase(ligne[i + 3]), chiffres) - 1);
          Inc(i, 4);
        end
        else
        begin
          mot := mot + ligne[i];
          Inc(i);
        end;
      Inc(i);
    end
    else
      while (i <= Length(ligne)) and (ligne[i] <> ' ') do
      begin
        mot := mot + ligne[i];
        Inc(i);
      end;
    SetLength(Result, Length(Result) + 1);
    Result[High(Result)] := mot;
  end;
end;

function nombre(const mot: AnsiString): Double;
var
  code: Integer;
begin
  Val(mot, Result, code);
  if code <> 0 then
  begin
    WriteLn('not a number: ', mot);
    Halt(2);
  end;
end;

{ The word that follows premier (and second) on the line that begins with them. }
function suite(const premier, second: AnsiString): PAnsiChar;
var
  i, n: Integer;
begin
  n := 1;
  if second <> '' then
    n := 2;
  for i := 0 to High(reponses) do
    if (Length(reponses[i]) > n) and (reponses[i][0] = premier) and ((n = 1) or (reponses[i][1] = second)) then
      Exit(PAnsiChar(reponses[i][n]));
  WriteLn('no answer for ', premier);
  Halt(2);
end;

function reponse_de(const sujet: AnsiString): PAnsiChar;
begin
  Result := suite(sujet, '');
end;

{ What channel n of an operation answers. }
function reponse(const operation: AnsiString; n: LongWord): PAnsiChar;
var
  i: Integer;
begin
  for i := 0 to High(reponses) do
    if (Length(reponses[i]) >= 4) and (reponses[i][0] = operation) and (nombre(reponses[i][1]) <= n) and
      (n <= nombre(reponses[i][2])) then
      Exit(PAnsiChar(reponses[i][3]));
  WriteLn('no answer for ', operation, '(', n, ')');
  Halt(2);
end;

{ The name of channel n of a name operation. }
function nom(const operation: AnsiString; n: LongWord): PAnsiChar;
begin
  Result := reponse(operation, n);
end;

procedure lire_reponses;
var
  f: Text;
  ligne: AnsiString;
begin
  if ParamCount < 1 then
  begin
    WriteLn('usage: hote_pascal ANSWERS');
    Halt(2);
  end;
  Assign(f, ParamStr(1));
  {$I-}
  Reset(f);
  {$I+}
  if IOResult <> 0 then
  begin
    WriteLn('cannot read ', ParamStr(1));
    Halt(2);
  end;
  while not Eof(f) do
  begin
    ReadLn(f, ligne);
    if (ligne <> '') and (ligne[1] <> '#') then
    begin
      SetLength(reponses, Length(reponses) + 1);
      reponses[High(reponses)] := mots(ligne);
    end;
  end;
  Close(f);
  erreur_entiere := Round(nombre(suite('erreur', 'entier')));
  erreur_reelle := nombre(suite('erreur', 'reel'));
end;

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
  entier(ea(5), erreur_entiere, 'ea(5)');
  constater(date_plausible(ead(1)), 'ead(1) is a serial date');
  reel(ead(3), erreur_reelle, 'ead(3)');
  entier(sa(0, 4321), 4321, 'sa(0, 4321)');
  entier(rsa(0), 4321, 'rsa(0)');
  entier(crsa(0), 4321, 'crsa(0)');
  entier(sa(1, 1), erreur_entiere, 'sa(1, 1)');
  reel(sad(0, dixieme), dixieme, 'sad(0, 0.1)');
  reel(rsad(0), dixieme, 'rsad(0)');
  reel(stdrsad(0), dixieme, 'stdrsad(0)');
  reel(sad(2, 1.0), erreur_reelle, 'sad(2, 1.0)');
  reel(rsad(0), dixieme, 'rsad(0) after sad(2, 1.0)');
  reel(rsad(1), erreur_reelle, 'rsad(1)');
  entier(eb(0), 0, 'eb(0)');
  entier(eb(1), 1, 'eb(1)');
  entier(eb(2), erreur_entiere, 'eb(2)');
  entier(sb(6, 11), erreur_entiere, 'sb(6, 11)');
  entier(rsb(6), 11, 'rsb(6)');
  entier(sb(7, 65535), erreur_entiere, 'sb(7, 65535)');
  entier(rsb(7), 65535, 'rsb(7)');
  entier(rsb(8), 0, 'rsb(8)');
  entier(rsb(9), erreur_entiere, 'rsb(9)');
  texte(nea(0), nom('nea', 0), 'nea(0)');
  texte(nea(3), nom('nea', 3), 'nea(3)');
  texte(nead(1), nom('nead', 1), 'nead(1)');
  texte(nsa(0), nom('nsa', 0), 'nsa(0)');
  texte(nsad(1), nom('nsad', 1), 'nsad(1)');
  texte(neb(1), nom('neb', 1), 'neb(1)');
  texte(nsb(1), nom('nsb', 1), 'nsb(1)');
  texte(nsb(2), nom('nsb', 2), 'nsb(2)');
  texte(nsb(8), nom('nsb', 8), 'nsb(8)');
  texte(titre, reponse_de('titre'), 'titre');
  texte(detail, reponse_de('detail'), 'detail');
  constater(titre = stdtitre, 'titre = stdtitre');
  constater(detail = cdetail, 'detail = cdetail');
  constater(pile = debut, 'stack balanced');
  WriteLn('  titre = ', montrer(titre), ', ea(0) = ', ea(0), ', ead(1) = ', ead(1):0:6);
  famille('base entries (register)', avant);
end;

type
  TNomRegistre = function(n: Word): PAnsiChar; register;
  TNomStd = function(n: Word): PAnsiChar; stdcall;
  TNomC = function(n: Word): PAnsiChar; cdecl;
  TOperationNom = record
    nom: AnsiString;
    base: TNomRegistre;
    std: TNomStd;
    c: TNomC;
  end;

{ Every name the answers give, on the first and last channel of each line,
  in the three conventions. }
procedure noms_des_reponses;
var
  operations: array[0..5] of TOperationNom;
  debut: LongWord;
  avant, o, i, b: Integer;
  n: Word;
  canal: string;
begin
  avant := reussis + echoues;
  debut := pile;
  operations[0].nom := 'nea';
  operations[0].base := @nea;
  operations[0].std := @stdnea;
  operations[0].c := @cnea;
  operations[1].nom := 'nead';
  operations[1].base := @nead;
  operations[1].std := @stdnead;
  operations[1].c := @cnead;
  operations[2].nom := 'nsa';
  operations[2].base := @nsa;
  operations[2].std := @stdnsa;
  operations[2].c := @cnsa;
  operations[3].nom := 'nsad';
  operations[3].base := @nsad;
  operations[3].std := @stdnsad;
  operations[3].c := @cnsad;
  operations[4].nom := 'neb';
  operations[4].base := @neb;
  operations[4].std := @stdneb;
  operations[4].c := @cneb;
  operations[5].nom := 'nsb';
  operations[5].base := @nsb;
  operations[5].std := @stdnsb;
  operations[5].c := @cnsb;
  for o := 0 to High(operations) do
    for i := 0 to High(reponses) do
      if (Length(reponses[i]) >= 4) and (reponses[i][0] = operations[o].nom) then
        for b := 1 to 2 do
        begin
          if (b = 2) and (reponses[i][1] = reponses[i][2]) then
            Break;
          n := Round(nombre(reponses[i][b]));
          Str(n, canal);
          texte(operations[o].base(n), PAnsiChar(reponses[i][3]), operations[o].nom + '(' + canal + ')');
          texte(operations[o].std(n), PAnsiChar(reponses[i][3]), 'std' + operations[o].nom + '(' + canal + ')');
          texte(operations[o].c(n), PAnsiChar(reponses[i][3]), 'c' + operations[o].nom + '(' + canal + ')');
        end;
  constater(pile = debut, 'stack balanced');
  famille('names of every line of the answers', avant);
end;

procedure standard_et_c;
var
  debut: LongWord;
  avant: Integer;
begin
  avant := reussis + echoues;
  debut := pile;
  constater(stdea(0) < 60, 'stdea(0) < 60');
  entier(stdea(5), erreur_entiere, 'stdea(5)');
  entier(cea(3), erreur_entiere, 'cea(3)');
  entier(stdsa(0, 77), 77, 'stdsa(0, 77)');
  entier(rsa(0), 77, 'rsa(0)');
  entier(csa(0, 78), 78, 'csa(0, 78)');
  entier(crsa(0), 78, 'crsa(0)');
  reel(stdsad(0, 2.5), 2.5, 'stdsad(0, 2.5)');
  reel(crsad(0), 2.5, 'crsad(0)');
  reel(csad(0, -1.5), -1.5, 'csad(0, -1.5)');
  reel(stdrsad(0), -1.5, 'stdrsad(0)');
  reel(csad(1, 1.0), erreur_reelle, 'csad(1, 1.0)');
  reel(stdead(4), erreur_reelle, 'stdead(4)');
  constater(date_plausible(cead(1)), 'cead(1) is a serial date');
  entier(stdeb(1), 1, 'stdeb(1)');
  entier(ceb(2), erreur_entiere, 'ceb(2)');
  entier(stdsb(6, 3), erreur_entiere, 'stdsb(6, 3)');
  entier(crsb(6), 3, 'crsb(6)');
  entier(csb(7, 4), erreur_entiere, 'csb(7, 4)');
  entier(stdrsb(7), 4, 'stdrsb(7)');
  texte(stdnea(2), nom('nea', 2), 'stdnea(2)');
  texte(cnea(0), nom('nea', 0), 'cnea(0)');
  texte(stdnead(0), nom('nead', 0), 'stdnead(0)');
  texte(cnead(2), nom('nead', 2), 'cnead(2)');
  texte(stdnsa(0), nom('nsa', 0), 'stdnsa(0)');
  texte(cnsa(1), nom('nsa', 1), 'cnsa(1)');
  texte(stdnsad(0), nom('nsad', 0), 'stdnsad(0)');
  texte(cnsad(0), nom('nsad', 0), 'cnsad(0)');
  texte(stdneb(0), nom('neb', 0), 'stdneb(0)');
  texte(cneb(1), nom('neb', 1), 'cneb(1)');
  texte(stdnsb(0), nom('nsb', 0), 'stdnsb(0)');
  texte(cnsb(3), nom('nsb', 3), 'cnsb(3)');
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
  reel(stdrsadouble(1.0), erreur_reelle, 'stdrsadouble(1)');
  reel(crsadouble(0.0), 7.0, 'crsadouble(0)');
  reel(sbdouble(6.0, 42.0), erreur_entiere, 'sbdouble(6, 42)');
  entier(rsb(6), 42, 'rsb(6) after sbdouble');
  reel(stdsbdouble(7.0, 43.0), erreur_entiere, 'stdsbdouble(7, 43)');
  entier(rsb(7), 43, 'rsb(7) after stdsbdouble');
  reel(csbdouble(6.0, 2.5), erreur_entiere, 'csbdouble(6, 2.5)');
  reel(rsbdouble(6.0), 2.0, 'rsbdouble(6): 2.5 rounds to 2');
  reel(stdrsbdouble(7.0), 43.0, 'stdrsbdouble(7)');
  reel(crsbdouble(9.0), erreur_entiere, 'crsbdouble(9)');
  reel(eadouble(-1.0), erreur_reelle, 'eadouble(-1): channel 65535');
  constater(date_plausible(stdeadouble(65537.0)), 'stdeadouble(65537): channel 1');
  reel(ceadouble(3.0), erreur_reelle, 'ceadouble(3)');
  reel(ebdouble(1.0), 1.0, 'ebdouble(1)');
  reel(stdebdouble(0.49), 0.0, 'stdebdouble(0.49)');
  reel(cebdouble(2.0), erreur_entiere, 'cebdouble(2)');
  texte(neadouble(0.0), nom('nead', 0), 'neadouble(0)');
  texte(stdneadouble(1.0), nom('nead', 1), 'stdneadouble(1)');
  texte(cneadouble(2.0), nom('nead', 2), 'cneadouble(2)');
  texte(nsadouble(0.0), nom('nsad', 0), 'nsadouble(0)');
  texte(stdnsadouble(1.0), nom('nsad', 1), 'stdnsadouble(1)');
  texte(cnsadouble(0.4), nom('nsad', 0), 'cnsadouble(0.4)');
  texte(nebdouble(1.0), nom('neb', 1), 'nebdouble(1)');
  texte(stdnebdouble(0.0), nom('neb', 0), 'stdnebdouble(0)');
  texte(cnebdouble(1.5), nom('neb', 2), 'cnebdouble(1.5): channel 2');
  texte(nsbdouble(0.0), nom('nsb', 0), 'nsbdouble(0)');
  texte(stdnsbdouble(2.0), nom('nsb', 2), 'stdnsbdouble(2)');
  texte(cnsbdouble(3.0), nom('nsb', 3), 'cnsbdouble(3)');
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
  simple(stdeas(7), nombre(reponse('constante_eas', 7)), 'stdeas(7)');
  simple(ceas(2), nombre(reponse('constante_eas', 2)), 'ceas(2)');
  simple(stdsas(0, dixieme_simple), dixieme_simple, 'stdsas(0, 0.1)');
  reel(rsad(0), dixieme_simple, 'rsad(0) after stdsas');
  simple(crsas(0), dixieme_simple, 'crsas(0)');
  simple(csas(0, 2.5), 2.5, 'csas(0, 2.5)');
  simple(stdrsas(0), 2.5, 'stdrsas(0)');
  simple(csas(1, 1.0), erreur_reelle, 'csas(1, 1)');
  simple(stdrsas(1), erreur_reelle, 'stdrsas(1)');
  { Narrowing 1e300 overflows: the host's unmasked overflow must not trap. }
  reel(sad(0, grand), grand, 'sad(0, 1e300)');
  entier(LongWord(stdrsas(0)), $7F800000, 'stdrsas(0) = +Inf');
  entier(LongWord(crsas(0)), $7F800000, 'crsas(0) = +Inf');
  reel(pead(5)^, erreur_reelle, 'pead(5)^');
  constater(date_plausible(pead(1)^), 'pead(1)^ is a serial date');
  x := 3.0;
  p := psad(0, @x);
  reel(p^, 3.0, 'psad(0, @3.0)^');
  reel(rsad(0), 3.0, 'rsad(0) after psad');
  x := 4.0;
  reel(psad(1, @x)^, erreur_reelle, 'psad(1, @4.0)^');
  reel(rsad(0), 3.0, 'rsad(0) after psad(1, ...)');
  reel(x, 4.0, 'psad leaves its argument');
  reel(pstdead(5)^, erreur_reelle, 'pstdead(5)^');
  constater(date_plausible(pstdead(1)^), 'pstdead(1)^ is a serial date');
  simple(pstdeas(3)^, erreur_reelle, 'pstdeas(3)^');
  simple(pceas(4)^, erreur_reelle, 'pceas(4)^');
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
  texte(stdneadstr('0'), nom('nead', 0), 'stdneadstr(''0'')');
  texte(cneadstr(nil), nom('nead', 0), 'cneadstr(nil)');
  texte(stdnsadstr('0'), nom('nsad', 0), 'stdnsadstr(''0'')');
  texte(cnsadstr('1'), nom('nsad', 1), 'cnsadstr(''1'')');
  texte(stdnebstr('1'), nom('neb', 1), 'stdnebstr(''1'')');
  texte(cnebstr(''), nom('neb', 0), 'cnebstr('''')');
  texte(stdnsbstr('1.5'), nom('nsb', 2), 'stdnsbstr(''1.5'')');
  texte(cnsbstr('3'), nom('nsb', 3), 'cnsbstr(''3'')');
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
  lire_reponses;
  base;
  noms_des_reponses;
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
