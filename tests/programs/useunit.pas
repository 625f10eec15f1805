program UseUnit;
{ A program that uses a unit of its own: constants, variables and
  routines declared in the unit's interface. }
uses unit_shapes;
var
  i: integer;
begin
  for i := 1 to 3 do writeln(Describe(i, i + 1));
  writeln('sides ', Sides, ' area ', Area(6, 7), ' calls ', calls);
end.
