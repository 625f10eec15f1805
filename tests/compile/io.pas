{ Text and typed files, formatted WRITE and READ, STR. }
program IO;
type
  Rec = record
    Id: integer;
  end;
var
  t: text;
  f: file of Rec;
  r: Rec;
  i: integer;
  x: real;
  ok: boolean;
  s: string[20];
begin
  i := 7; x := 2.5; ok := true; s := 'abc';
  assign(t, 'io.txt');
  rewrite(t);
  writeln(t, i, ' ', x:6:2, ' ', s);
  close(t);
  reset(t);
  readln(t, i, x);
  close(t);
  assign(f, 'io.dat');
  rewrite(f);
  r.Id := i;
  write(f, r);
  close(f);
  reset(f);
  read(f, r);
  close(f);
  write('i=', i:3, ' x=', x:8:2, ' ');
  writeln(ok, ' ', r.Id, ' ', x:0:1);
  str(i:4, s);
  writeln(s)
end.
