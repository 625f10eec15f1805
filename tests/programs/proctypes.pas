program ProcTypes;
{ Procedural types: routines assigned to variables, fields, array elements
  and typed constants (a record's fields too), passed to procedural
  parameters, and called through all of them; a function of a procedural
  type; a pointer cast to a procedural type; @ and Assigned on procedural
  variables. }
{$F+}
type
  TProc = procedure(x: integer);
  TFunc = function(a, b: real): real;
  TCounter = procedure(var n: integer);
  TNamer = function(s: string): string;
  TAction = record
    Name: string[10];
    Run: TProc;
    Step: procedure;
  end;
var
  p: TProc;
  f, g: TFunc;
  c: TCounter;
  acts: array[1..3] of TProc;
  act: TAction;
  q: procedure;
  h: function: integer;
  i, k: integer;
  nm: TNamer;
  ptr: pointer;

procedure Show(x: integer);
begin
  writeln('show ', x)
end;

procedure Twice(x: integer);
begin
  writeln('twice ', 2 * x)
end;

procedure Hello;
begin
  writeln('hello')
end;

function Add(a, b: real): real;
begin
  Add := a + b
end;

function Mul(a, b: real): real;
begin
  Mul := a * b
end;

const
  Ops: array[1..2] of TFunc = (Add, Mul);
  Named: TAction = (Name: 'named'; Run: Show; Step: Hello);

function Seven: integer;
begin
  Seven := 7
end;

procedure Bump(var n: integer);
begin
  n := n + 1
end;

function Shout(s: string): string;
begin
  Shout := s + '!'
end;

function Pick(doubled: boolean): TProc;
begin
  if doubled then Pick := Twice else Pick := Show
end;

function Apply(op: TFunc; x, y: real): real;
begin
  Apply := op(x, y)
end;

procedure CallIt(pr: TProc; n: integer);
begin
  pr(n)
end;

procedure Swap(var a, b: TProc);
var t: TProc;
begin
  t := a; a := b; b := t
end;

{ The nested routine reaches the parameter and the counter through its
  parent's frame. }
procedure Each(action: TProc; n: integer);
var j: integer;
  procedure StepOnce;
  begin
    action(j * 100)
  end;
begin
  for j := 1 to n do StepOnce
end;

begin
  p := Show;
  p(1);
  p := Twice;
  p(2);
  if @p = @Twice then writeln('p is Twice');
  if @p <> @Show then writeln('p is not Show');
  f := Add;
  writeln(f(1.5, 2):0:2);
  g := f;
  writeln(g(2, 3):0:2);
  f := Mul;
  writeln(Apply(f, 3, 4):0:2);
  writeln(Apply(Add, 3, 4):0:2);
  for k := 1 to 2 do writeln(Ops[k](5, 6):0:2);
  Named.Run(31);
  Named.Step;
  CallIt(Show, 5);
  CallIt(p, 6);
  Each(Show, 2);
  c := Bump;
  i := 0;
  c(i); c(i);
  writeln(i);
  acts[1] := Show; acts[2] := Twice; acts[3] := Show;
  for k := 1 to 3 do acts[k](k * 10);
  act.Name := 'act';
  act.Run := Twice;
  act.Step := Hello;
  act.Run(21);
  act.Step;
  with act do begin Run(22); Step end;
  q := Hello;
  q;
  h := Seven;
  i := h + 1;
  writeln(i);
  writeln(h);
  nm := Shout;
  writeln(nm('hey'));
  Swap(acts[1], acts[2]);
  acts[1](7);
  acts[2](8);
  p := nil;
  if @p = nil then writeln('@p nil');
  if not Assigned(p) then writeln('p not assigned');
  h := nil;
  if Assigned(h) then writeln('h assigned') else writeln('h nil');
  h := Seven;
  if Assigned(h) then writeln('h assigned');
  p := Show;
  if @p <> nil then p(99);
  p := Pick(true);
  p(41);
  Pick(false)(42);
  ptr := @Twice;
  TProc(ptr)(43)
end.
