program Records;
{ Records, arrays with bases other than 0, arrays of records, nested
  records, record assignment. }
type
  Point = record
    x, y: integer;
  end;
  Person = record
    name: string[15];
    age: integer;
    pos: Point;
  end;
var
  people: array[1..3] of Person;
  grid: array[0..2, 1..3] of integer;
  counts: array['a'..'e'] of integer;
  p, q: Person;
  i, j: integer;
  c: char;
begin
  people[1].name := 'Ann'; people[1].age := 31;
  people[2].name := 'Bartholomew the Great'; people[2].age := 45;
  people[3].name := 'Cy';
  people[3].age := 7;
  people[3].pos.x := 3;
  people[3].pos.y := 4;
  for i := 1 to 3 do
    writeln(i, ' ', people[i].name, ' ', people[i].age);
  p := people[3];
  p.age := 8;
  q := p;
  writeln(q.name, ' ', q.age, ' ', q.pos.x, ',', q.pos.y, ' ', people[3].age);
  for i := 0 to 2 do
    for j := 1 to 3 do
      grid[i, j] := i * 10 + j;
  for i := 0 to 2 do
  begin
    for j := 1 to 3 do write(grid[i, j]:4);
    writeln;
  end;
  for c := 'a' to 'e' do counts[c] := 0;
  counts['c'] := 5;
  counts['e'] := counts['c'] + 1;
  for c := 'a' to 'e' do write(c, '=', counts[c], ' ');
  writeln;
end.
