program ProcHooks;
{ Calls through the procedural variables of a unit, and routines given to
  the unit's procedural parameter. }
uses unit_hooks;
{$F+}
var k: integer;

procedure Count(var n: integer; s: string);
begin
  n := n + length(s)
end;

function Triple(x: integer): integer;
begin
  Triple := 3 * x
end;

begin
  OnStep := Count;
  k := 0;
  OnStep(k, 'ab');
  writeln(k);
  Run(Count, 3);
  Run(OnStep, 2);
  Scale := Triple;
  writeln(Scale(k));
  if Assigned(Scale) then writeln('scale set')
end.
