program SystemRoutines;
{ The ordinal, arithmetic and memory routines of the system unit. }
type
  PRec = ^TRec;
  TRec = record
    a, b: integer;
  end;
var
  i, j: integer;
  w: word;
  l: longint;
  r: real;
  c: char;
  p: PRec;
  q: pointer;
  buf, copyto: array[1..8] of byte;
begin
  w := $1234;
  writeln(hi(w), ' ', lo(w), ' ', swap(w), ' ', hi($FF00), ' ', lo(-1));
  writeln(ord(odd(3)), ord(odd(-4)), ' ', succ(5), ' ', pred(-5), ' ', ord('A'), ' ', chr(66), ' ', ord(succ('a')));
  writeln(sqr(7), ' ', abs(-9), ' ', abs(12), ' ', sqr(-3));
  writeln(sqrt(2.0):0:6, ' ', sin(0.5):0:6, ' ', cos(0.5):0:6, ' ', arctan(1.0) * 4:0:6);
  writeln(exp(1.0):0:6, ' ', ln(10.0):0:6, ' ', abs(-2.5):0:2, ' ', sqr(1.5):0:2);
  writeln(int(-3.7):0:1, ' ', frac(3.75):0:2, ' ', round(2.6), ' ', round(-2.6), ' ', round(3.49), ' ', trunc(-3.99));
  i := 10;
  inc(i);
  inc(i, 5);
  dec(i, 2);
  dec(i);
  l := 100000;
  inc(l, 50000);
  writeln(i, ' ', l);
  c := 'a';
  inc(c);
  writeln(c);
  fillchar(buf, sizeof(buf), 7);
  buf[1] := 1;
  move(buf, copyto, sizeof(buf));
  j := 0;
  for i := 1 to 8 do j := j + copyto[i];
  writeln('moved ', j, ' ', sizeof(buf), ' ', sizeof(integer), ' ', sizeof(longint), ' ', sizeof(TRec));
  new(p);
  p^.a := 3;
  p^.b := p^.a * 2;
  writeln(p^.a + p^.b);
  dispose(p);
  getmem(q, 100);
  fillchar(q^, 100, 0);
  freemem(q, 100);
  for i := 1 to 100 do
  begin
    j := random(6);
    if (j < 0) or (j > 5) then writeln('random out of range');
    r := random;
    if (r < 0) or (r >= 1) then writeln('random real out of range');
  end;
  writeln(upcase('x'), ' ', length('four'), ' ', maxint, ' ', maxlongint);
end.
