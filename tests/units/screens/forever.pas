program Forever;
{ Runs until it is interrupted. }
uses Crt;
begin
  ClrScr;
  Write('ready');
  repeat
    Delay(20);
  until False;
end.
