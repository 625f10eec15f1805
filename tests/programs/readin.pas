program ReadInput;
{ READ and READLN from standard input: numbers over several lines, a
  whole-line string, characters, Eoln and Eof. }
var
  a, b, total: integer;
  big: longint;
  line: string;
  part: string[4];
  c1, c2: char;
  count: integer;
begin
  readln(a, b);
  writeln('sum ', a + b);
  read(a);
  read(b);
  readln;
  writeln('product ', a * b);
  readln(big);
  writeln('big ', big + 1);
  readln(line);
  writeln('[', line, ']');
  readln(part);
  writeln('[', part, ']');
  read(c1, c2);
  writeln('chars ', c1, c2, ' eoln ', ord(eoln));
  readln;
  total := 0;
  count := 0;
  while not eof do
  begin
    read(a);
    total := total + a;
    count := count + 1;
    if eoln then readln;
  end;
  writeln('numbers ', count, ' total ', total);
end.
