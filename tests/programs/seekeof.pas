program SeekEndOfFile;
{ SeekEof and SeekEoln over numbers separated by blanks, tabs and empty
  lines, with blanks after the last number. }
var
  n, total, count, lines: integer;
begin
  total := 0;
  count := 0;
  lines := 0;
  while not seekeof do
  begin
    while not seekeoln do
    begin
      read(n);
      total := total + n;
      count := count + 1;
    end;
    readln;
    lines := lines + 1;
  end;
  writeln(count, ' numbers on ', lines, ' lines, total ', total);
end.
