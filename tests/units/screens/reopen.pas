program Reopen;
{ Files of the screen stay the screen when they are opened again; Output
  assigned anew is the plain standard output; Lst can be rewritten and
  closed. }
uses Crt, Printer;
var
  f: text;
begin
  Rewrite(Output);
  GotoXY(3, 2);
  Write('screen');
  WriteLn(WhereX);
  AssignCrt(f);
  Rewrite(f);
  Write(f, 'crt file');
  WriteLn(WhereX);
  Rewrite(Lst);
  WriteLn(Lst, 'page');
  Close(Lst);
  Assign(Output, '');
  Rewrite(Output);
  WriteLn('plain');
end.
