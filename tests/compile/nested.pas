{ Nested routines that use their parents' parameters and variables,
  two levels deep, with recursion through the parent. }
program Nested;
var
  Total: integer;

procedure Walk(depth: integer; var sum: integer);
type
  Row = array[1..3] of integer;
var
  seen: Row;
  name: string[10];

  function Weight(i: integer): integer;
    procedure Mark;
    begin
      seen[i] := depth;
      name := 'marked'
    end;
  begin
    Mark;
    Weight := seen[i] * i
  end;

begin
  name := '';
  sum := sum + Weight(1) + Weight(3);
  if depth > 0 then Walk(depth - 1, sum)
end;

begin
  Total := 0;
  Walk(2, Total);
  writeln('total ', Total)
end.
