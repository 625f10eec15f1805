program IndexEnum;
{ Arrays indexed by a range of an enumeration, by boolean and by an
  enumeration written in the index itself, in a typed constant and a
  variable. }
type
  Kind = (kA, kB);
const
  T: array[kA..kB, boolean, (Top, Bottom)] of char =
    ((('a', 'b'), ('c', 'd')), (('e', 'f'), ('g', 'h')));
var
  Count: array[(Low, Mid, High)] of integer;
  k: Kind;
begin
  writeln(T[kB, true, Bottom], T[kA, false, Top], T[kA, true, Bottom]);
  Count[Low] := 1;
  Count[Mid] := 2;
  Count[High] := Count[Low] + Count[Mid];
  writeln(Count[High], ' ', ord(High), ' ', sizeof(Count) div sizeof(integer));
  for k := kA to kB do write(T[k, false, Bottom]);
  writeln
end.
