program UntypedFiles;
{ Untyped files: BlockWrite and BlockRead with a record size, the count
  actually transferred, FileSize in records. }
var
  f: file;
  buf: array[1..64] of byte;
  back: array[1..64] of byte;
  i, got, same: integer;
begin
  for i := 1 to 64 do buf[i] := i * 3;
  assign(f, 'BLOCKS.BIN');
  rewrite(f, 16);
  blockwrite(f, buf, 4);
  writeln('records ', filesize(f));
  close(f);
  reset(f, 1);
  writeln('bytes ', filesize(f));
  blockread(f, back, 64, got);
  writeln('got ', got);
  same := 0;
  for i := 1 to 64 do
    if back[i] = buf[i] then same := same + 1;
  writeln('same ', same);
  seek(f, 60);
  blockread(f, back, 10, got);
  writeln('at the end got ', got, ' first ', back[1]);
  close(f);
end.
