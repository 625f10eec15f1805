program CrtPipe;
{ Crt with its output and input redirected: text passes through, the
  cursor is still counted, keys come from standard input byte by byte. }
uses Crt;
var
  c: char;
  i: integer;
begin
  TextColor(Yellow);
  TextBackground(Blue);
  Write('abc');
  WriteLn(WhereX);
  Write('de');
  Write(WhereX);
  WriteLn;
  Delay(10);
  WriteLn(Ord(WhereY > 0));
  for i := 1 to 3 do
  begin
    c := ReadKey;
    WriteLn(Ord(c));
  end;
  NormVideo;
  WriteLn(TextAttr);
end.
