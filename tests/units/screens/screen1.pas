program Screen1;
{ GotoXY and colours, ClrEol, a window that scrolls, direct writes into
  the video memory, and the video BIOS through Intr. }
uses Crt, Dos;
var
  i: integer;
  r: Registers;
begin
  TextAttr := $07;
  ClrScr;
  TextColor(Yellow);
  TextBackground(Blue);
  GotoXY(10, 3);
  Write('Hello');
  TextAttr := $4F;
  GotoXY(1, 5);
  Write('abcdefghij');
  GotoXY(4, 5);
  ClrEol;
  Window(30, 10, 39, 12);
  TextAttr := $20;
  ClrScr;
  for i := 1 to 4 do
    WriteLn('Line ', i);
  Window(1, 1, 80, 25);
  MemW[$B800:(20 * 80 + 5) * 2] := $1E41;
  Mem[$B800:(20 * 80 + 6) * 2] := 196;
  r.ah := 2; r.bh := 0; r.dh := 22; r.dl := 0;
  Intr($10, r);
  r.ah := 9; r.al := 42; r.bl := $0C; r.cx := 3;
  Intr($10, r);
  TextAttr := $07;
  GotoXY(50, 24);
  Write('end');
end.
