program Sets;
{ Set constructors with ranges, membership, union, difference,
  intersection, equality and inclusion. }
type
  Day = (Mon, Tue, Wed, Thu, Fri, Sat, Sun);
var
  letters, vowels, some: set of char;
  days, weekend: set of Day;
  d: Day;
  c: char;
  n: integer;
begin
  letters := ['a'..'z'];
  vowels := ['a', 'e', 'i', 'o', 'u'];
  some := letters - vowels;
  n := 0;
  for c := 'a' to 'z' do
    if c in some then n := n + 1;
  writeln('consonants ', n);
  some := vowels * ['a'..'f', 'x'];
  for c := 'a' to 'z' do
    if c in some then write(c);
  writeln;
  some := vowels + ['y', 'A'..'C'];
  for c := 'A' to 'z' do
    if c in some then write(c);
  writeln;
  if vowels <= letters then writeln('vowels are letters');
  if not (letters <= vowels) then writeln('letters are not all vowels');
  if letters >= vowels then writeln('letters include vowels');
  if vowels = ['u', 'o', 'i', 'e', 'a'] then writeln('same vowels');
  if vowels <> letters then writeln('not the same');
  if [] = some - some then writeln('empty');
  weekend := [Sat, Sun];
  days := [Mon..Fri] + weekend;
  n := 0;
  for d := Mon to Sun do
    if d in days then n := n + 1;
  writeln('days ', n);
  if not (Wed in weekend) then writeln('wednesday is a work day');
end.
