program WriteFormats;
{ Field widths and precisions of WRITE for integers, long integers, reals,
  characters and strings. }
var
  i: integer;
  w: word;
  b: byte;
  l: longint;
  r: real;
  c: char;
  s: string[20];
  width: integer;
begin
  i := -42; w := 65535; b := 200; l := -1234567; r := 3.14159;
  c := 'z'; s := 'text';
  writeln(i, '|', i:6, '|', i:1, '|', w, '|', b:5, '|');
  writeln(l, '|', l:12, '|', 2147483647, '|');
  writeln(r:0:2, '|', r:8:3, '|', -r:8:1, '|', r:1:0, '|', 0.005:5:2, '|', 2.5:0:0, '|');
  writeln(c, '|', c:3, '|', s, '|', s:8, '|', s:2, '|', 'lit':5, '|');
  width := 7;
  writeln(i:width, '|', r:width:2, '|', s:width, '|');
  write('no newline');
  writeln;
  writeln;
  writeln('a', 'b', 1, 2, 'c');
  for i := 1 to 5 do write(i * i:4);
  writeln;
end.
