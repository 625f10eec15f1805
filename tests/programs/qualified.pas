program Qualified;
{ A unit's name and a dot before the unit's identifiers: types, a
  constant, routines, and System's own routines and constants. }
uses Dos;
var
  T: Dos.DateTime;
  P: System.LongInt;

procedure Show(Path: string);
const Limit = System.MaxInt;
var D: Dos.DirStr; N: Dos.NameStr; E: Dos.ExtStr;
begin
  Dos.FSplit(Path, D, N, E);
  System.WriteLn('[', D, '] [', N, '] [', E, '] ', Limit - System.Length(N));
end;

begin
  Show('/usr/src/PROG.PAS');
  T.Year := 1995; T.Month := 12; T.Day := 31;
  T.Hour := 23; T.Min := 59; T.Sec := 59;
  Dos.PackTime(T, P);
  Dos.UnpackTime(P, T);
  System.WriteLn(T.Year, '-', T.Month, '-', T.Day, ' ', Dos.AnyFile);
  System.WriteLn('[', Dos.GetEnv('VELT_SURELY_NOT_SET'), ']')
end.
