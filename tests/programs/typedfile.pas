program TypedFiles;
{ A file of records and a file of integers: Write, Read, Seek, FilePos,
  FileSize, Eof, and a read past the end under $I-. }
type
  Entry = record
    name: string[10];
    score: integer;
    ratio: real;
  end;
var
  f: file of Entry;
  g: file of integer;
  e: Entry;
  i, n, code: integer;
begin
  assign(f, 'SCORES.DAT');
  rewrite(f);
  for i := 1 to 4 do
  begin
    e.name := 'player';
    e.name[6] := chr(ord('0') + i);
    e.score := i * 100;
    e.ratio := i * 0.25;
    write(f, e);
  end;
  writeln('size ', filesize(f), ' pos ', filepos(f));
  seek(f, 2);
  read(f, e);
  writeln(e.name, ' ', e.score, ' ', e.ratio:4:2, ' pos ', filepos(f));
  seek(f, 1);
  e.score := -5;
  write(f, e);
  close(f);
  reset(f);
  while not eof(f) do
  begin
    read(f, e);
    writeln(e.name, ' ', e.score);
  end;
  {$I-}
  read(f, e);
  code := ioresult;
  {$I+}
  writeln('past end ', code);
  close(f);
  assign(g, 'NUMBERS.DAT');
  rewrite(g);
  for i := 1 to 10 do write(g, i * i);
  reset(g);
  seek(g, 9);
  read(g, n);
  writeln('last ', n, ' of ', filesize(g));
  close(g);
  erase(g);
end.
