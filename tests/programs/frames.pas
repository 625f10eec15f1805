program Frames;
{ Nested routines and their parents: variables declared after a nested
  routine, FORWARD nested routines (one whose body leaves out its
  parameters), ABSOLUTE variables, variables of record and enumeration
  types written out in the parent, assignments to an enclosing function's
  result, and value parameters of array, record and string types, which the
  callee changes in its own copy only. }
type
  Row = array[1..3] of integer;
  Grid = array[1..2, 1..2] of integer;
  Point = record x, y: integer end;
  Str8 = string[8];

procedure Late(n: integer);
var a: integer;
  procedure Report; forward;
  procedure First;
  begin
    a := a + n;
    Report
  end;
type Pair = array[1..2] of integer;
const Bonus = 5;
var p: Pair;
  procedure Second;
  var m: integer;
    procedure Deep;
    begin
      m := m + 1;
      p[2] := a + m + Bonus
    end;
  var k: integer;
    procedure Deeper;
    begin
      k := m * 10;
      Deep;
      First
    end;
  begin
    m := 0;
    Deeper;
    writeln('second: m=', m, ' k=', k)
  end;
var total: integer;
  procedure Report;
  begin
    total := total + 1;
    writeln('report ', total, ': a=', a, ' p=', p[1], ',', p[2])
  end;
begin
  a := 1; p[1] := 7; p[2] := 0; total := 0;
  Second;
  First;
  writeln('late: a=', a, ' p2=', p[2], ' total=', total)
end;

procedure Shorthand;
var total: integer;
  procedure Add(n: integer; var acc: integer; s: string); forward;
  procedure Run;
  var k: integer;
  begin
    k := 0;
    Add(2, k, 'ab');
    Add(3, total, 'cd');
    writeln('run: k=', k)
  end;
  procedure Add;
  begin
    acc := acc + n + length(s);
    s := 'changed'
  end;
begin
  total := 10;
  Run;
  writeln('shorthand: total=', total)
end;

function Sum(n: integer): integer;
  procedure Add;
  begin
    if n > 0 then Sum := n + Sum(n - 1) else Sum := 0
  end;
begin
  Sum := -1;
  Add
end;

function Spell(k: integer): string;
  procedure Pick;
    procedure Deep;
    begin
      if k = 1 then Spell := 'one' else Spell := 'many'
    end;
  begin
    Deep
  end;
begin
  Spell := 'none';
  if k > 0 then Pick
end;

procedure Cover;
var cells: array[1..4] of char;
    head: char absolute cells;
    w: integer;
    alias: integer absolute w;
  procedure Put;
  begin
    head := 'x';
    alias := 42;
    cells[2] := head
  end;
begin
  cells[1] := 'a'; cells[2] := 'b'; w := 0;
  Put;
  writeln('cover: ', cells[1], cells[2], ' ', w)
end;

procedure Anonymous;
var spots: array[1..2] of record x, y: integer end;
    mode: (idle, busy);
    seen: set of (left, right);
  procedure Mark;
  begin
    spots[2].x := 8;
    with spots[1] do y := 9;
    mode := busy;
    seen := [right]
  end;
begin
  Mark;
  writeln('anonymous: ', spots[2].x, ' ', spots[1].y, ' ', ord(mode), ' ', ord(right in seen), ' ', ord(left in seen))
end;

procedure Change(r: Row; g: Grid; pt: Point; s: string; t: Str8; var v: Row);
  procedure Inner;
  begin
    r[2] := 20;
    s := s + '!';
    t := 'inner'
  end;
begin
  r[1] := 10; g[2, 2] := 99; pt.x := 11;
  Inner;
  v[3] := r[1] + r[2];
  writeln('callee: ', r[1], ' ', r[2], ' ', g[2, 2], ' ', pt.x, ' ', s, ' ', t)
end;

var
  nums: Row;
  table: Grid;
  spot: Point;
  text8: Str8;
  line: string;
begin
  Late(3);
  Shorthand;
  writeln('sum ', Sum(4));
  writeln(Spell(0), ' ', Spell(1), ' ', Spell(2));
  Cover;
  Anonymous;
  nums[1] := 1; nums[2] := 2; nums[3] := 3;
  table[2, 2] := 4;
  spot.x := 5;
  line := 'caller';
  text8 := 'short';
  Change(nums, table, spot, line, text8, nums);
  writeln('caller: ', nums[1], ' ', nums[2], ' ', nums[3], ' ', table[2, 2], ' ', spot.x, ' ', line, ' ', text8)
end.
