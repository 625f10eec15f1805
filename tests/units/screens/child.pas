program Child;
{ A program started by Exec while the screen is full gets the terminal as
  it was before; afterwards the screen is back. }
uses Crt, Dos;
begin
  ClrScr;
  Write('before');
  Exec('/bin/sh', '/C stty -a > "$VELT_STTY_OUT"');
  GotoXY(1, 2);
  Write('after ', DosExitCode);
end.
