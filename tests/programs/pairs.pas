program Pairs;
{ Uses a unit whose interface needs another unit's type before it uses
  that unit itself. }
uses unit_pairops, unit_pairbase;
var
  p: TPair;
begin
  p.a := 3;
  p.b := 4;
  writeln(Sum(p), ' ', Sum(Origin));
  p.b := 40;
  writeln(Sum(p), ' ', Limit)
end.
