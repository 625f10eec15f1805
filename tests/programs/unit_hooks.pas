unit unit_hooks;
{ A unit for the program prochooks: a procedural type, procedural
  variables, and a routine that takes a procedural parameter. }
interface
type
  TStep = procedure(var n: integer; s: string);
var
  OnStep: TStep;
  Scale: function(x: integer): integer;
procedure Run(step: TStep; times: integer);
implementation
procedure Run(step: TStep; times: integer);
var i, n: integer;
begin
  n := 0;
  for i := 1 to times do step(n, 'run');
  writeln('run total ', n)
end;
end.
