{ A Pascal host: the same, with the register-convention entries. }
program exemple;

uses
  systemepc;

begin
  WriteLn(titre);
  WriteLn('seconds since midnight: ', ead(2):0:3);
  WriteLn('serial date-time: ', eadouble(1.0):0:6);
  sad(0, 2.5);
  WriteLn('analog output read back: ', rsad(0):0:1);
  sb(1, 1); { Num Lock on }
  WriteLn('Num Lock written: ', rsb(1));
  WriteLn('as text: "', stdsadstr('0', '12.345'), '"');
end.
