program FwdPtrs;
{ Pointer types declared before their targets: a two-dimensional array,
  a short string and a record that links to itself, written and read
  through the pointers. }
type
  ScrPtr = ^Screen;
  Screen = array[1..3, 1..4] of word;
  PS20 = ^S20;
  S20 = string[20];
  PNode = ^TNode;
  TNode = record
    Value: integer;
    Next: PNode;
  end;
var
  scr: ScrPtr;
  s: PS20;
  head, n: PNode;
  y, x, i: integer;
  sum: longint;
begin
  new(scr);
  for y := 1 to 3 do
    for x := 1 to 4 do
      scr^[y, x] := y * 10 + x;
  sum := 0;
  for y := 1 to 3 do
    for x := 1 to 4 do
      sum := sum + scr^[y, x];
  writeln(scr^[2, 3], ' ', scr^[3, 4], ' ', sum);
  new(s);
  s^ := 'forward';
  s^ := s^ + ' pointer';
  writeln(s^, ' ', length(s^), ' ', s^[1]);
  head := nil;
  for i := 1 to 3 do begin
    new(n);
    n^.Value := i * i;
    n^.Next := head;
    head := n
  end;
  n := head;
  while n <> nil do begin
    write(n^.Value, ' ');
    n := n^.Next
  end;
  writeln;
  dispose(scr);
  dispose(s)
end.
