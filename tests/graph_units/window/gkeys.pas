{ Keys typed into the graphics window reach Crt's ReadKey: a letter, then
  the left arrow as #0 and its scan code 75. }
program gkeys;
uses crt, graph;
var
  gd, gm: integer;
  a, b, c: char;
begin
  gd := detect;
  initgraph(gd, gm, '');
  outtextxy(10, 10, 'Type a and Left');
  a := readkey;
  b := readkey;
  c := readkey;
  closegraph;
  writeln(ord(a), ' ', ord(b), ' ', ord(c));
end.
