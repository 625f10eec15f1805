program BadInput;
{ Malformed input: a string longer than its variable is cut, a bad number
  under $I- sets IOResult and leaves the rest of its line to the next READ,
  a bad number without $I- is run-time error 106. }
var
  i, code: integer;
  s: string[3];
begin
  readln(s);
  writeln('[', s, ']');
  {$I-}
  readln(i);
  code := ioresult;
  {$I+}
  writeln('code ', code);
  readln(s);
  writeln('[', s, ']');
  readln(i);
  writeln(i);
  readln(i);
  writeln('not reached');
end.
