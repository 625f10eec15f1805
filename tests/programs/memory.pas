program Memory;
{ The emulated real-mode memory: an ABSOLUTE variable at file level, MEM
  and MEMW, one place under two segments, the BIOS tick counter, a port.
  Expectations worked out by hand (fpc has no real-mode memory). }
var
  ticks: longint absolute $40:$6C;
  cell: word absolute $B800:2;
  t0: longint;
begin
  mem[$B800:0] := 65;
  memw[$B800:2] := $4142;
  writeln(mem[$B800:0], ' ', mem[$B800:2], ' ', mem[$B800:3], ' ', mem[$B000:$8001], ' ', cell);
  cell := 7;
  writeln(mem[$B800:2], ' ', memw[$B800:2]);
  t0 := ticks;
  while memw[$40:$6C] - t0 < 3 do ;
  writeln('ticks advance');
  writeln(port[$60]);
end.
