program Recursion;
{ Recursion: factorial, Fibonacci, Hanoi, Ackermann and two routines that
  call each other. }
var
  moves: integer;

function Fact(n: integer): longint;
begin
  if n <= 1 then Fact := 1 else Fact := n * Fact(n - 1);
end;

function Fib(n: integer): integer;
begin
  if n < 2 then Fib := n else Fib := Fib(n - 1) + Fib(n - 2);
end;

procedure Hanoi(n: integer; src, dst, via: char);
begin
  if n > 0 then
  begin
    Hanoi(n - 1, src, via, dst);
    moves := moves + 1;
    if n = 3 then writeln('disk 3 from ', src, ' to ', dst);
    Hanoi(n - 1, via, dst, src);
  end;
end;

function Ack(m, n: integer): integer;
begin
  if m = 0 then Ack := n + 1
  else if n = 0 then Ack := Ack(m - 1, 1)
  else Ack := Ack(m - 1, Ack(m, n - 1));
end;

function IsOdd(n: integer): boolean; forward;

function IsEven(n: integer): boolean;
begin
  if n = 0 then IsEven := true else IsEven := IsOdd(n - 1);
end;

function IsOdd(n: integer): boolean;
begin
  if n = 0 then IsOdd := false else IsOdd := IsEven(n - 1);
end;

var
  i: integer;
begin
  for i := 0 to 12 do write(Fact(i), ' ');
  writeln;
  for i := 0 to 15 do write(Fib(i), ' ');
  writeln;
  moves := 0;
  Hanoi(5, 'A', 'C', 'B');
  writeln('moves ', moves);
  writeln('ack ', Ack(2, 3), ' ', Ack(3, 3));
  for i := 0 to 5 do
    if IsEven(i) then write(i, ' even ') else write(i, ' odd ');
  writeln;
end.
