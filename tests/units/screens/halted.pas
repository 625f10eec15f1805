program Halted;
uses Crt;
begin
  ClrScr;
  TextColor(LightGreen);
  Write('before halt');
  Halt(3);
  Write('never');
end.
