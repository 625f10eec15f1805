program Headings;
{ Routine headings: directives that choose a parameter's type, a result
  type or whole parameters, as the default switches and the symbols
  defined decide, and a directive inside a statement; a heading of more
  than sixteen parameters, with VAR and string parameters among the last
  ones. }
{$DEFINE WIDE}

function Twice(x: {$IFOPT N+} Extended {$ELSE} Real {$ENDIF}): {$IFDEF WIDE} LongInt {$ELSE} Integer {$ENDIF};
begin
  Twice := Round(x * 2)
end;

procedure Show(a: integer {$IFDEF WIDE}; b: integer {$ENDIF} {$IFNDEF WIDE}; c: char {$ENDIF});
begin
  writeln(a, ' ', b)
end;

function Pick({$IFDEF NARROW} n: integer {$ELSE} {$IFDEF WIDE} n: longint {$ELSE} n: word {$ENDIF} {$ENDIF}): longint;
begin
  Pick := n * 2
end;

procedure Many(p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16: integer;
               var p17: integer; p18: string; var p19: string; p20: char);
begin
  p17 := p1 + p2 + p3 + p4 + p5 + p6 + p7 + p8 + p9 + p10 + p11 + p12 + p13 + p14 + p15 + p16;
  p19 := p18 + p20
end;

var
  total: integer;
  s: string;
begin
  writeln(Twice(1.3));
  Show(3, 4);
  writeln(Pick(40000) {$IFDEF WIDE} + 1 {$ELSE} + 2 {$ENDIF});
  Many(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, total, 'ab', s, 'c');
  writeln(total, ' ', s);
  Many(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, total, 'x', s, 'y');
  writeln(total, ' ', s)
end.
