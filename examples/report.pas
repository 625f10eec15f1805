{ Reports on a few rectangles, using the Geometry unit. }
program Report;

uses Geometry;

var
  Boxes: array[1..3] of Rect;
  I: integer;
  Words: Name;

begin
  Created := 0;
  for I := 1 to 3 do
    with Boxes[I] do
    begin
      TopLeft := MakePoint(0, 0);
      BottomRight := MakePoint(I * 2, I + 1)
    end;
  for I := 1 to 3 do
  begin
    Describe(Boxes[I], Words);
    writeln('Box ', I, ': ', Area(Boxes[I]), ' is ', Words)
  end;
  writeln(Created, ' points made')
end.
