program RunErrors;
{ A run-time error stops the program with its number as the exit status,
  after the output written so far. }
var
  f: text;
begin
  writeln('before');
  assign(f, 'absent.dat');
  reset(f);
  writeln('not reached');
end.
