unit unit_pairops;
{ A unit for the program pairs: its interface names the record type of
  the unit it uses. }
interface

uses unit_pairbase;

var
  Origin: TPair;

function Sum(p: TPair): integer;

implementation

function Sum(p: TPair): integer;
begin
  if p.a + p.b > Limit then Sum := Limit else Sum := p.a + p.b
end;

begin
  Origin.a := 0;
  Origin.b := 0
end.
