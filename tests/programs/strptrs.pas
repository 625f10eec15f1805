program StrPtrs;
{ Pointers to strings: a named pointer type and a pointer variable, the
  string through them, its characters and its length. }
type
  PString = ^String;
var
  p: PString;
  q: ^string;
  r: PString;
  s: string;
  i: integer;

procedure Grow(var t: PString);
begin
  t^ := t^ + '!'
end;

procedure Exchange(var a, b: PString);
var
  c: PString;
begin
  c := a;
  a := b;
  b := c
end;

begin
  new(p);
  new(q);
  p^ := 'abc';
  q^ := p^ + 'xyz';
  Grow(p);
  s := q^;
  for i := 1 to length(q^) do write(q^[i], ' ');
  writeln;
  writeln(p^, ' ', length(p^), ' ', s, ' ', p^[1], q^[length(q^)]);
  if p^[4] = '!' then writeln('grown');
  new(r);
  r^ := 'other';
  Exchange(p, r);
  writeln(p^, ' ', r^);
  dispose(p);
  dispose(q);
  dispose(r)
end.
