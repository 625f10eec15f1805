program Funcs;
var
  Total: integer;
  Name: string[10];

function Twice(n: integer): integer;
begin
  Twice := 2 * n;
  if n < 0 then exit;
  Twice := n + n
end;

function Greeting: string;
begin
  Greeting := 'hello'
end;

procedure Swap(var a, b: integer);
var t: integer;
begin
  t := a; a := b; b := t;
  exit
end;

begin
  Total := twice(3);
  Name := greeting;
  swap(Total, Total)
end.
