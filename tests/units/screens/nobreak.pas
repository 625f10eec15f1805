program NoBreak;
{ With CheckBreak False, Ctrl-C is the key #3. }
uses Crt;
var
  c: char;
begin
  CheckBreak := False;
  ClrScr;
  Write('ready');
  c := ReadKey;
  GotoXY(1, 2);
  Write(Ord(c));
end.
