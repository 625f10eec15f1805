{ An object's fields and function methods used inside conditions and
  expressions, followed by keywords and operators. }
program members;
type
  TCounter = object
    Count: integer;
    Open: boolean;
    function Positive(var copy: integer): boolean;
    function Twice: integer;
  end;
  TPair = object
    Left, Right: TCounter;
    function Both: boolean;
  end;

function TCounter.Positive(var copy: integer): boolean;
begin
  copy := Count;
  Positive := Count > 0
end;

function TCounter.Twice: integer;
begin
  Twice := 2 * Count
end;

function TPair.Both: boolean;
var k: integer;
begin
  Both := False;
  if not Left.Positive(k) then exit;
  case Right.Positive(k) of
    False: Both := False;
    True: Both := Left.Open and Right.Open
  end
end;

var
  c: TCounter;
  p: TPair;
  k: integer;
begin
  c.Count := 3;
  c.Open := True;
  if c.Positive(k) then writeln('positive ', k);
  if not c.Positive(k) then writeln('not positive') else writeln('still positive');
  if c.Open and c.Positive(k) or False then writeln('open and positive');
  writeln(c.Twice + 1, ' ', c.Twice * c.Count);
  while c.Count > 0 do c.Count := c.Count - 1;
  writeln('count ', c.Count, ' ', c.Positive(k));
  p.Left.Count := 1;  p.Left.Open := True;
  p.Right.Count := 2; p.Right.Open := False;
  writeln(p.Both);
  p.Right.Open := True;
  writeln(p.Both);
  p.Left.Count := 0;
  writeln(p.Both)
end.
