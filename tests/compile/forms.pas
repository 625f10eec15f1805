program Forms;
type
  Color = (Red, Green, Blue);
  PNode = ^TNode;
  TNode = record
    Value: integer;
    Next: PNode;
  end;
  Vec = array[1..5] of integer;
  PVec = ^Vec;
  Grid = array[1..3, 1..4] of integer;
  Names = array[1..3] of string[10];
  Rec = record
    Name: string[10];
    Tag: char;
  end;
const
  Digits: set of char = ['0'..'9'];
  Words: array[1..2] of string[5] = ('a', 'bc');
  Greeting = 'Hello, ' + 'world';
var
  a, b: Vec;
  pv: PVec;
  g: Grid;
  n: Names;
  r: Rec;
  s: string;
  c: Color;
  i, k: integer;
  x: real;
  head: PNode;
  cs, ds: set of char;
  big: array[0..40000] of byte;

procedure Push(var p: PNode; v: integer);
var q: PNode;
begin
  new(q);
  q^.Value := v;
  q^.Next := p;
  p := q;
  p^.Value := p^.Value + 1
end;

procedure Fill(var v: Vec; var m: Grid; count: integer);
begin
  v[1] := count;
  m[2, 3] := v[1]
end;

begin
  a := b;
  new(pv);
  pv^[2] := 5;
  Fill(a, g, 3);
  n[1] := 'abc';
  r.Name := 'xyz';
  s := 'hello';
  i := ord(s[0]);
  s[0] := chr(3);
  c := Color(1);
  x := 1.5E-2;
  k := 010;
  head := nil;
  Push(head, 1);
  cs := ['a'..'z'] + ['0'];
  ds := cs * Digits;
  if cs = ds then i := 1 else ;
  if 'a' in cs then i := 2;
  case s[1] of
    '''': i := 3;
    'a'..'c': i := 4
  end;
  big[40000] := 1;
  writeln(Greeting, Words[2], x:0:3);
  writeln(i, ' ', k, ' ', ord(c), ' ', length(s), ' ', a[1], ' ', g[2, 3], ' ', pv^[2], ' ', head^.Value);
  writeln(n[1], ' ', r.Name, ' ', '5' in Digits, ' ', 'a' in ds, ' ', big[40000])
end.
