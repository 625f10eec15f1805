program Boxes;
{ A small full-screen program: a box drawn with GotoXY and colours, a
  title written straight into the video memory, and a loop that shows the
  code of each key pressed until Esc ends it. }
uses Crt;
const
  Left = 20;
  Top = 6;
  Right = 60;
  Bottom = 16;
var
  X, Y: integer;
  Key: char;

{ Writes S at column Col of row Row (both from 1) with attribute Attr,
  straight into the video memory at segment $B800. }
procedure PutVideo(Col, Row: integer; S: string; Attr: byte);
var
  I: integer;
begin
  for I := 1 to Length(S) do
    MemW[$B800:((Row - 1) * 80 + Col + I - 2) * 2] := Attr * 256 + Ord(S[I]);
end;

procedure Line(First, Middle, Last: char);
begin
  Write(First);
  for X := Left + 1 to Right - 1 do
    Write(Middle);
  Write(Last);
end;

begin
  TextBackground(Black);
  ClrScr;
  TextColor(LightCyan);
  TextBackground(Blue);
  GotoXY(Left, Top);
  Line(#201, #205, #187);
  for Y := Top + 1 to Bottom - 1 do
  begin
    GotoXY(Left, Y);
    Line(#186, ' ', #186);
  end;
  GotoXY(Left, Bottom);
  Line(#200, #205, #188);
  PutVideo(Left + 2, Top, ' Crt on a terminal ', $1E);
  TextColor(White);
  GotoXY(Left + 3, Top + 2);
  Write('Press keys; Esc ends.');
  repeat
    Key := ReadKey;
    GotoXY(Left + 3, Top + 4);
    if Key = #0 then
      Write('extended key, scan code ', Ord(ReadKey), '   ')
    else
      Write('key ', Ord(Key), '                      ');
  until Key = #27;
  NormVideo;
  GotoXY(1, Bottom + 2);
end.
