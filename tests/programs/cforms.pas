program CompilableForms;
{ Forms that need the compilable translation: WITH, booleans written as
  TRUE and FALSE, the length byte, whole-array copy, string function
  results, function results assigned before other statements, and a
  nested routine that uses its parent's variables. }
type
  Point = record
    x, y: integer;
  end;
var
  p: Point;
  a, b: array[1..5] of integer;
  s: string[20];
  i: integer;
  ok: boolean;

function Shout(t: string): string;
var
  r: string;
  k: integer;
begin
  r := t;
  for k := 1 to length(r) do r[k] := upcase(r[k]);
  Shout := r + '!';
end;

function Sum(n: integer): integer;
var
  total: integer;

  procedure Add(k: integer);
  begin
    total := total + k;
  end;

var
  k: integer;
begin
  total := 0;
  for k := 1 to n do Add(k);
  Sum := total;
  total := -1;
end;

begin
  with p do
  begin
    x := 3;
    y := x * 2;
  end;
  writeln(p.x, ',', p.y);
  ok := p.y > p.x;
  writeln(ok, ' ', not ok, ' ', ok:6);
  for i := 1 to 5 do a[i] := i * i;
  b := a;
  a[1] := 99;
  writeln(b[1], ' ', b[5], ' ', a[1]);
  s := 'hello';
  writeln(ord(s[0]));
  s[0] := chr(3);
  writeln(s, '|', length(s));
  writeln(Shout('abc'), ' ', Shout(Shout('x')));
  writeln(Sum(10));
end.
