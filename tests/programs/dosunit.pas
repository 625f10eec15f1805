program DosUnit;
{ Dos routines whose results do not depend on the machine: FSplit,
  PackTime and UnpackTime, GetEnv of a missing variable, FindFirst in a
  directory of known files, DosError, Exec and DosExitCode. }
uses Dos;
var
  D: DirStr;
  N: NameStr;
  E: ExtStr;
  T: DateTime;
  P: LongInt;
  SR: SearchRec;
  F: Text;

procedure Split(Path: string);
begin
  FSplit(Path, D, N, E);
  WriteLn('[', D, '] [', N, '] [', E, ']');
end;

begin
  Split('/usr/src/PROG.PAS');
  Split('PROG');
  Split('X.TAR.GZ');
  Split('dir/');
  Split('a.b/c');
  T.Year := 1995; T.Month := 12; T.Day := 31;
  T.Hour := 23; T.Min := 59; T.Sec := 59;
  PackTime(T, P);
  WriteLn(P);
  UnpackTime(P, T);
  WriteLn(T.Year, '-', T.Month, '-', T.Day, ' ', T.Hour, ':', T.Min, ':', T.Sec);
  UnpackTime(0, T);
  WriteLn(T.Year, '-', T.Month, '-', T.Day);
  WriteLn('[', GetEnv('VELT_SURELY_NOT_SET'), ']');
  Assign(F, 'only.dat');
  Rewrite(F);
  WriteLn(F, 'four');
  Close(F);
  FindFirst('only.*', AnyFile, SR);
  WriteLn(DosError, ' ', SR.Name, ' ', SR.Size);
  FindNext(SR);
  WriteLn(DosError);
  FindFirst('*.none', AnyFile, SR);
  WriteLn(DosError);
  Exec('/bin/sh', '-c "exit 3"');
  WriteLn(DosError, ' ', DosExitCode);
  Erase(F);
end.
