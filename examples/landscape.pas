{ A landscape drawn with the Graph unit: sky and sun, hills, a house with
  a patterned roof, a tree, a fence, a pie chart and a caption.  On a
  desktop it opens a window (press a key or close it to end); without a
  display it draws in memory, and VELT_GRAPH_PNG=landscape.png writes the
  picture to a file. }
program landscape;
uses graph;
const
  groundy = 330;
var
  driver, mode, i, post: integer;
  roof: array[1..4] of pointtype;
  caption: string;
begin
  driver := detect;
  initgraph(driver, mode, '');
  if graphresult <> grok then
  begin
    writeln('Graphics: ', grapherrormsg(graphresult));
    halt(1);
  end;

  { sky, sun and its rays }
  setfillstyle(solidfill, blue);
  bar(0, 0, getmaxx, groundy);
  setcolor(yellow);
  setfillstyle(solidfill, yellow);
  fillellipse(540, 80, 40, 40);
  for i := 0 to 11 do
    line(540 + round(50 * cos(i * pi / 6)), 80 - round(50 * sin(i * pi / 6)),
         540 + round(70 * cos(i * pi / 6)), 80 - round(70 * sin(i * pi / 6)));

  { hills and the ground }
  setcolor(green);
  setfillstyle(solidfill, green);
  pieslice(150, groundy, 0, 180, 160);
  setfillstyle(solidfill, lightgreen);
  pieslice(430, groundy, 0, 180, 110);
  setfillstyle(closedotfill, brown);
  bar(0, groundy, getmaxx, getmaxy);

  { the house: walls, a door, windows, a hatched roof }
  setcolor(white);
  setfillstyle(solidfill, lightgray);
  bar3d(250, 230, 400, 330, 20, topoff);
  setfillstyle(solidfill, red);
  bar(305, 280, 340, 330);
  setfillstyle(solidfill, lightcyan);
  bar(265, 250, 295, 275);
  bar(355, 250, 385, 275);
  setcolor(black);
  line(280, 250, 280, 275);
  line(370, 250, 370, 275);
  roof[1].x := 240; roof[1].y := 230;
  roof[2].x := 325; roof[2].y := 170;
  roof[3].x := 420; roof[3].y := 230;
  roof[4] := roof[1];
  setcolor(white);
  setfillstyle(hatchfill, red);
  fillpoly(4, roof);

  { a tree }
  setfillstyle(solidfill, brown);
  bar(90, 260, 105, 330);
  setcolor(green);
  setfillstyle(solidfill, lightgreen);
  fillellipse(97, 235, 35, 45);

  { a fence in XOR mode: drawn twice where the posts cross the rail }
  setcolor(white);
  setwritemode(xorput);
  for i := 0 to 10 do
  begin
    post := 440 + i * 18;
    line(post, 300, post, 340);
  end;
  line(430, 315, 630, 315);
  setwritemode(copyput);

  { a small pie chart in its own viewport }
  setviewport(20, 360, 200, 470, clipon);
  setcolor(white);
  setfillstyle(solidfill, magenta);
  pieslice(55, 55, 0, 120, 45);
  setfillstyle(slashfill, cyan);
  pieslice(55, 55, 120, 250, 45);
  setfillstyle(solidfill, yellow);
  pieslice(55, 55, 250, 360, 45);
  setviewport(0, 0, getmaxx, getmaxy, clipon);

  { the caption }
  caption := 'Drawn by a translated Pascal program';
  settextjustify(centertext, toptext);
  settextstyle(defaultfont, horizdir, 2);
  setcolor(white);
  outtextxy(getmaxx div 2 + 90, 400, 'Landscape');
  settextstyle(defaultfont, horizdir, 1);
  outtextxy(getmaxx div 2 + 90, 430, caption);
  settextstyle(defaultfont, vertdir, 1);
  settextjustify(lefttext, bottomtext);
  outtextxy(getmaxx - 10, getmaxy - 10, 'velt');

  writeln('Drew a ', getmaxx + 1, 'x', getmaxy + 1, ' picture in ', getmaxcolor + 1, ' colours.');
  closegraph;
end.
