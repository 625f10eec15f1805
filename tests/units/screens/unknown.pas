program Unknown;
{ A DOS service that is not emulated, called while the screen is full. }
uses Crt, Dos;
var
  r: Registers;
begin
  ClrScr;
  Write('full');
  r.ax := $4B00;
  MsDos(r);
  Write('never');
end.
