{ Points and rectangles, and what can be said about them. }
unit Geometry;

interface

const
  MaxPoints = 16;

type
  Point = record
    X, Y: integer;
  end;
  Rect = record
    TopLeft, BottomRight: Point;
  end;
  Name = string[20];

var
  Created: integer;

function MakePoint(AX, AY: integer): Point;
function Area(var R: Rect): integer;
procedure Describe(var R: Rect; var Text: Name);

implementation

function MakePoint(AX, AY: integer): Point;
var
  P: Point;
begin
  P.X := AX;
  P.Y := AY;
  Created := Created + 1;
  MakePoint := P
end;

function Area(var R: Rect): integer;
var
  Width, Height: integer;

  { The length of a side, never negative. }
  function Side(A, B: integer): integer;
  begin
    if B > A then
      Side := B - A
    else
      Side := A - B
  end;

begin
  Width := Side(R.TopLeft.X, R.BottomRight.X);
  Height := Side(R.TopLeft.Y, R.BottomRight.Y);
  Area := Width * Height
end;

procedure Describe(var R: Rect; var Text: Name);
begin
  case Area(R) of
    0: Text := 'empty';
    1..9: Text := 'small';
  else
    Text := 'large'
  end
end;

end.
