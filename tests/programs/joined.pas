program Joined;
{ A string compared with strings joined by +: the whole sum is the right
  side (and the left side), with characters among the parts. }
type
  Entry = record
    Name: string[12];
  end;
var
  n, e: string;
  c: char;
  d: array[1..2] of Entry;
  k: integer;
begin
  n := 'PROG';
  e := '.EXE';
  c := '.';
  d[1].Name := 'PROG.EXE';
  d[2].Name := 'PROG.COM';
  for k := 1 to 2 do
  begin
    if d[k].Name = n + e then writeln(k, ' exe');
    if (d[k].Name = n + '.COM') or (d[k].Name = n + '.BAT') then writeln(k, ' com or bat');
    if n + c + 'COM' = d[k].Name then writeln(k, ' joined on the left');
    if d[k].Name <> n + c + 'EXE' then writeln(k, ' not exe');
    if c + 'EXE' = e then writeln(k, ' char first')
  end
end.
