program TextFiles;
{ Text files in the current directory: Rewrite, Append, Reset, ReadLn,
  Eof, Erase, Rename and IOResult. }
var
  f: text;
  line: string;
  n, i, code: integer;
begin
  assign(f, 'NOTES.TXT');
  rewrite(f);
  writeln(f, 'first line');
  writeln(f, 12, ' ', 34);
  write(f, 'no end');
  close(f);
  assign(f, 'NOTES.TXT');
  append(f);
  writeln(f, ' appended');
  close(f);
  assign(f, 'NOTES.TXT');
  reset(f);
  readln(f, line);
  writeln('1: ', line);
  readln(f, n, i);
  writeln('2: ', n + i);
  while not eof(f) do
  begin
    readln(f, line);
    writeln('3: ', line);
  end;
  close(f);
  assign(f, 'NOTES.TXT');
  rename(f, 'OLD.TXT');
  assign(f, 'OLD.TXT');
  reset(f);
  readln(f, line);
  writeln('renamed: ', line);
  close(f);
  erase(f);
  {$I-}
  reset(f);
  code := ioresult;
  {$I+}
  writeln('after erase: ', code);
  writeln('cleared: ', ioresult);
end.
