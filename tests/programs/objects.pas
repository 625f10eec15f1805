program Objects;
{ Object types: inheritance, static and virtual methods called on objects
  and through a pointer to the base type, constructors and destructors,
  NEW and DISPOSE with them (NEW also as a function), INHERITED and
  Ancestor.Method calls, an ancestor's constructor called for a descendant
  that has none, TYPEOF, a virtual call on a function's result (called once). }
type
  PShape = ^TShape;
  TShape = object
    X, Y: integer;
    constructor Init(AX, AY: integer);
    destructor Done; virtual;
    procedure MoveBy(DX, DY: integer);
    function Area: integer; virtual;
    function Name: string; virtual;
    procedure Show;
  end;
  PRect = ^TRect;
  TRect = object(TShape)
    W, H: integer;
    constructor Init(AX, AY, AW, AH: integer);
    function Area: integer; virtual;
    function Name: string; virtual;
  end;
  PSquare = ^TSquare;
  TSquare = object(TRect)
    constructor Init(AX, AY, S: integer);
    destructor Done; virtual;
    function Name: string; virtual;
    procedure Grow(var By: integer); virtual;
  end;
  TWide = object(TRect)
    function Name: string; virtual;
  end;
var
  s: TShape;
  r: TRect;
  q: TSquare;
  wide: TWide;
  p: PShape;
  pr: PRect;
  ps: PSquare;
  shapes: array[1..3] of PShape;
  i, total, step, picks: integer;
  same: boolean;

constructor TShape.Init(AX, AY: integer);
begin
  X := AX;
  Y := AY
end;

destructor TShape.Done;
begin
  writeln('done ', Name, ' at ', X, ',', Y)
end;

procedure TShape.MoveBy(DX, DY: integer);
begin
  X := X + DX;
  Self.Y := Self.Y + DY
end;

function TShape.Area: integer;
begin
  Area := 0
end;

function TShape.Name: string;
begin
  Name := 'shape'
end;

procedure TShape.Show;
begin
  writeln(Name, ' at ', X, ',', Y, ' area ', Area)
end;

constructor TRect.Init(AX, AY, AW, AH: integer);
begin
  inherited Init(AX, AY);
  W := AW;
  H := AH
end;

function TRect.Area: integer;
begin
  Area := W * H
end;

function TRect.Name: string;
begin
  Name := 'rect'
end;

constructor TSquare.Init(AX, AY, S: integer);
begin
  TRect.Init(AX, AY, S, S)
end;

destructor TSquare.Done;
begin
  write('square: ');
  inherited Done
end;

function TSquare.Name: string;
begin
  Name := 'square of ' + TRect.Name
end;

procedure TSquare.Grow(var By: integer);
begin
  W := W + By;
  H := H + By;
  By := By * 2
end;

function Pick(i: integer): PShape;
begin
  picks := picks + 1;
  Pick := shapes[i]
end;

function TWide.Name: string;
begin
  Name := 'wide ' + inherited Name
end;

begin
  s.Init(1, 2);
  r.Init(3, 4, 5, 6);
  q.Init(7, 8, 3);
  s.Show;
  r.Show;
  q.Show;
  r.MoveBy(10, 10);
  r.Show;
  step := 1;
  with q do
  begin
    MoveBy(1, 1);
    Grow(step);
    Show;
    writeln(X + W, ' ', step)
  end;
  p := @r;
  total := p^.Area;
  p := @q;
  total := total + p^.Area;
  writeln('total ', total);
  New(shapes[1], Init(0, 0));
  New(pr, Init(1, 1, 2, 3));
  shapes[2] := pr;
  New(ps, Init(2, 2, 4));
  shapes[3] := ps;
  for i := 1 to 3 do
    shapes[i]^.Show;
  picks := 0;
  total := Pick(2)^.Area + Pick(3)^.Area;
  writeln('picked ', picks, ' area ', total);
  for i := 3 downto 1 do
    Dispose(shapes[i], Done);
  wide.Init(0, 0, 8, 1);
  p := @wide;
  p^.Show;
  same := TypeOf(wide) = TypeOf(TWide);
  write(same, ' ');
  same := TypeOf(p^) = TypeOf(TRect);
  write(same, ' ');
  same := TypeOf(r) = TypeOf(TRect);
  writeln(same);
  p := New(PSquare, Init(5, 5, 5));
  p^.Show;
  Dispose(p, Done);
  q.Done
end.
