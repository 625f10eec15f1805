unit unit_shapes;
{ A unit for the program useunit: a constant, a variable, routines. }
interface

const
  Sides = 4;

var
  calls: integer;

function Area(w, h: integer): integer;
function Describe(w, h: integer): string;

implementation

function Area(w, h: integer): integer;
begin
  calls := calls + 1;
  Area := w * h;
end;

function Describe(w, h: integer): string;
var
  t: string;
begin
  str(Area(w, h), t);
  Describe := 'area ' + t;
end;

begin
  calls := 0;
end.
