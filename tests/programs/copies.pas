program Copies;
{ Whole arrays copied through an element of an array of arrays, NIL in
  any spelling, and names of constants declared again inside a routine
  and a record. }
const
  Blink = 128;
  Size = 4;
type
  Row = array[1..Size] of integer;
  R = record
    Size: integer;
  end;
  PInt = ^integer;
var
  Rows: array[1..2] of Row;
  Plain: Row;
  x: R;
  p: PInt;
  i: integer;

procedure SetBlink(Blink: boolean);
var
  Size: integer;
begin
  Size := 1;
  if Blink then x.Size := Size + 1
end;

begin
  for i := 1 to Size do Plain[i] := i * 10;
  Rows[1] := Plain;
  Plain[2] := 99;
  Rows[2] := Rows[1];
  Rows[1] := Plain;
  Plain := Rows[2];
  for i := 1 to Size do write(Rows[1][i], ' ', Rows[2, i], ' ', Plain[i], ' ');
  writeln;
  new(p);
  p^ := 5;
  dispose(p);
  p := NIL;
  if p = Nil then writeln('nil');
  SetBlink(true);
  writeln(x.Size, ' ', Blink, ' ', Size)
end.
