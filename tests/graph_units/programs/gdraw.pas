{ Lines, a circle, a filled triangle, a clipped line in a viewport, XOR
  lines, text and a flood fill, drawn in memory; chosen rows printed as
  one character per pixel: '.' for colour 0, 1-9, A-F for 10-15. }
program gdraw;
uses graph;
var
  gd, gm: integer;
  triangle: array[1..3] of pointtype;

procedure showrow(y, x0, x1: integer);
var
  x, c: integer;
  s: string;
begin
  s := '';
  for x := x0 to x1 do
  begin
    c := getpixel(x, y);
    if c = 0 then s := s + '.'
    else if c < 10 then s := s + chr(ord('0') + c)
    else s := s + chr(ord('A') + c - 10);
  end;
  writeln(y:3, ' ', s);
end;

begin
  gd := detect;
  initgraph(gd, gm, '');
  writeln('driver ', gd, ' mode ', gm, ' max ', getmaxx, 'x', getmaxy, ' colours ', getmaxcolor + 1);

  setcolor(yellow);
  line(0, 0, 5, 2);
  showrow(0, 0, 6); showrow(1, 0, 6); showrow(2, 0, 6);

  setcolor(green);
  circle(30, 10, 3);
  showrow(7, 26, 34); showrow(8, 26, 34); showrow(10, 26, 34); showrow(13, 26, 34);

  triangle[1].x := 50; triangle[1].y := 0;
  triangle[2].x := 58; triangle[2].y := 0;
  triangle[3].x := 50; triangle[3].y := 8;
  setcolor(white);
  setfillstyle(solidfill, green);
  fillpoly(3, triangle);
  showrow(3, 50, 59); showrow(6, 50, 59);

  setviewport(100, 100, 149, 149, clipon);
  setcolor(lightblue);
  line(-10, 5, 60, 5);
  setviewport(0, 0, getmaxx, getmaxy, clipon);
  showrow(105, 98, 151);

  setwritemode(xorput);
  setcolor(white);
  putpixel(3, 20, red);
  line(0, 20, 5, 20);
  showrow(20, 0, 6);
  line(0, 20, 5, 20);
  showrow(20, 0, 6);
  setwritemode(copyput);

  setcolor(yellow);
  outtextxy(0, 30, 'A');
  showrow(30, 0, 7); showrow(31, 0, 7); showrow(33, 0, 7);

  setcolor(white);
  rectangle(20, 40, 26, 44);
  line(23, 40, 23, 44);
  setfillstyle(solidfill, yellow);
  floodfill(21, 42, white);
  showrow(42, 19, 27); showrow(44, 19, 27);

  writeln(grapherrormsg(graphresult));
  closegraph;
end.
