program Consts;
{ Constants declared in routines: the same names in the program, in two
  routines and in a nested one; ordinal constants as array bounds, case
  labels and in expressions; reals, strings and sets; typed constants
  keep their values between calls. }
const
  Max = 3;
  Name = 'main';
  Sum = 2 + 3;

procedure Report(Times: integer);
const
  Name = 'report';
  Rate = 2.5;
  Half = Rate / 2;
  Tiny = -2.5E-1;
  Vowels = ['a', 'e', 'i', 'o', 'u'];
  Limit = Sum * 2;
  Calls: integer = 0;
  Labels: array[1..2] of string[8] = (Name, 'second');
var
  a: array[1..Limit] of integer;
  i, n: integer;
begin
  Calls := Calls + 1;
  for i := 1 to Limit do a[i] := i * Times;
  n := 0;
  for i := 1 to Limit do
    case a[i] of
      Limit: n := n + 100;
      Sum: n := n + 10;
    else
      n := n + 1
    end;
  writeln(Name, ' ', Times, ' ', Calls, ' ', n, ' ', Rate:4:2, ' ', Half:4:2, ' ', 'e' in Vowels, ' ', 'b' in Vowels);
  writeln(Labels[1], ' ', Labels[2], ' ', 100 div Sum, ' ', Sum * Sum, ' ', Tiny:6:2, ' ', 1 / Tiny:5:1)
end;

procedure Outer;
const
  Max = 7;
  Title = 'outer';
  Step: integer = 0;

  procedure Inner;
  const
    Max = 11;
  begin
    Step := Step + 1;
    writeln(Title, ' ', Max, ' ', Step)
  end;

begin
  Inner;
  Inner;
  writeln(Title, ' ', Max, ' ', Step)
end;

begin
  Report(1);
  Report(2);
  Outer;
  Outer;
  writeln(Name, ' ', Max, ' ', Sum)
end.
