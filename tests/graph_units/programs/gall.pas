{ All the standard units at once: their C headers agree (the colours of
  Crt and Graph, the records and routines of Dos and WinDos). }
program gall;
uses crt, dos, graph, strings, windos, overlay, printer;
var
  gd, gm: integer;
  dt: datetime;
  tdt: tdatetime;
  buf: array[0..20] of char;
begin
  gd := detect;
  initgraph(gd, gm, '');
  setcolor(lightred);
  putpixel(0, 0, getcolor);
  writeln(getpixel(0, 0), ' ', lightred, ' ', white);
  dt.year := 2000; dt.month := 2; dt.day := 29; dt.hour := 12; dt.min := 0; dt.sec := 0;
  tdt := dt;
  writeln(tdt.year, ' ', strlen(strpcopy(buf, 'abc')), ' ', ovrresult);
  closegraph;
end.
