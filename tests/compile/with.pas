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
  new(p);
  new(p^.Next);
  p^.Corner.X := 7;
  with b do
    with Corner do
    begin
      X := 1;
      Y := 2
    end;
  with p^, Corner do
    Next^.X := X;
  with list[1].Corner do Y := 3;
  b.Corner.X := b.X;
  writeln(b.Corner.X, ' ', b.Corner.Y, ' ', p^.Next^.X, ' ', list[1].Corner.Y, ' ', Y)
end.
