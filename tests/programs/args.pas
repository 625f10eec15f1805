program Arguments;
{ Program arguments, an exit procedure and Halt with an exit code. }
var
  i: integer;
  saved: pointer;

{$F+}
procedure Goodbye;
begin
  writeln('exit procedure, code ', exitcode);
  exitproc := saved;
end;

begin
  writeln('count ', paramcount);
  for i := 1 to paramcount do
    writeln(i, ' [', paramstr(i), ']');
  writeln('beyond [', paramstr(paramcount + 1), ']');
  saved := exitproc;
  exitproc := @Goodbye;
  halt(7);
  writeln('not reached');
end.
