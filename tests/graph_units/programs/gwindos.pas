{ WinDos through a translated program: FileSplit's parts and result bits,
  directories made and removed with DosError, a missing variable, the
  time stamp and unpacked. }
program gwindos;
uses windos, strings;
var
  dir: array[0..fsdirectory] of char;
  name: array[0..fsfilename] of char;
  ext: array[0..fsextension] of char;
  flags: word;
  dt: tdatetime;
  stamp: longint;
begin
  flags := filesplit('C:\TP\BIN\TURBO.EXE', dir, name, ext);
  writeln(strpas(dir), ' ', strpas(name), ' ', strpas(ext), ' ', flags);
  flags := filesplit('*.PAS', dir, name, ext);
  writeln(flags and fcwildcards, ' ', flags and fcdirectory);
  createdir('gwindos.tmp');
  write(doserror, ' ');
  createdir('gwindos.tmp');
  write(doserror, ' ');
  removedir('gwindos.tmp');
  write(doserror, ' ');
  removedir('gwindos.tmp');
  writeln(doserror);
  if getenvvar('GWINDOS_NOT_SET') = nil then writeln('not set');
  dt.year := 1995; dt.month := 12; dt.day := 31;
  dt.hour := 23; dt.min := 59; dt.sec := 58;
  packtime(dt, stamp);
  dt.year := 0;
  unpacktime(stamp, dt);
  writeln(dt.year, '-', dt.month, '-', dt.day, ' ', dt.hour, ':', dt.min, ':', dt.sec);
end.
