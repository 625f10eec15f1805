program WithTest;
type
  Point = record X, Y: integer end;
  PBox = ^Box;
  Box = record
    Corner: Point;
    X: integer;
    Next: PBox;
  end;
var
  b: Box;
  p: PBox;
  list: array[1..2] of Box;
  Y: integer;
begin
  with b do
    with Corner do
    begin
      X := 1;
      Y := 2
    end;
  with p^, Corner do
    Next^.X := X;
  with list[1].Corner do Y := 3;
  b.Corner.X := b.X
end.
