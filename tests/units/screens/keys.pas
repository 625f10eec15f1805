program Keys;
{ The codes ReadKey gives, then a line read through the screen. }
uses Crt;
var
  c: char;
  s: string;
begin
  ClrScr;
  Write('ready');
  GotoXY(1, 2);
  repeat
    c := ReadKey;
    Write(Ord(c), ' ');
  until c = 'q';
  GotoXY(1, 4);
  Write('name? ');
  ReadLn(s);
  WriteLn('got [', s, ']');
end.
