program LongText;
{ C texts longer than a line or a token: a string literal of 196
  characters, a sum of 40 long names, a long condition, a long set
  constructor and long WRITE arguments. }
var
  QuantityOfItems01, QuantityOfItems02, QuantityOfItems03, QuantityOfItems04, QuantityOfItems05: integer;
  QuantityOfItems06, QuantityOfItems07, QuantityOfItems08, QuantityOfItems09, QuantityOfItems10: integer;
  QuantityOfItems11, QuantityOfItems12, QuantityOfItems13, QuantityOfItems14, QuantityOfItems15: integer;
  QuantityOfItems16, QuantityOfItems17, QuantityOfItems18, QuantityOfItems19, QuantityOfItems20: integer;
  QuantityOfItems21, QuantityOfItems22, QuantityOfItems23, QuantityOfItems24, QuantityOfItems25: integer;
  QuantityOfItems26, QuantityOfItems27, QuantityOfItems28, QuantityOfItems29, QuantityOfItems30: integer;
  QuantityOfItems31, QuantityOfItems32, QuantityOfItems33, QuantityOfItems34, QuantityOfItems35: integer;
  QuantityOfItems36, QuantityOfItems37, QuantityOfItems38, QuantityOfItems39, QuantityOfItems40: integer;
  Total: longint;
  S: string;
  C: char;

function Twice(A, B: longint): longint;
begin
  Twice := 2 * (A + B)
end;

begin
  QuantityOfItems01 := 1;
  QuantityOfItems02 := 2;
  QuantityOfItems03 := 3;
  QuantityOfItems04 := 4;
  QuantityOfItems05 := 5;
  QuantityOfItems06 := 6;
  QuantityOfItems07 := 7;
  QuantityOfItems08 := 8;
  QuantityOfItems09 := 9;
  QuantityOfItems10 := 10;
  QuantityOfItems11 := 11;
  QuantityOfItems12 := 12;
  QuantityOfItems13 := 13;
  QuantityOfItems14 := 14;
  QuantityOfItems15 := 15;
  QuantityOfItems16 := 16;
  QuantityOfItems17 := 17;
  QuantityOfItems18 := 18;
  QuantityOfItems19 := 19;
  QuantityOfItems20 := 20;
  QuantityOfItems21 := 21;
  QuantityOfItems22 := 22;
  QuantityOfItems23 := 23;
  QuantityOfItems24 := 24;
  QuantityOfItems25 := 25;
  QuantityOfItems26 := 26;
  QuantityOfItems27 := 27;
  QuantityOfItems28 := 28;
  QuantityOfItems29 := 29;
  QuantityOfItems30 := 30;
  QuantityOfItems31 := 31;
  QuantityOfItems32 := 32;
  QuantityOfItems33 := 33;
  QuantityOfItems34 := 34;
  QuantityOfItems35 := 35;
  QuantityOfItems36 := 36;
  QuantityOfItems37 := 37;
  QuantityOfItems38 := 38;
  QuantityOfItems39 := 39;
  QuantityOfItems40 := 40;
  S := 'The quick brown fox jumps over the lazy dog, The quick brown fox jumps over the lazy dog, The quick brown fox jumps over the lazy dog, The quick brown fox jumps over the lazy dog, and that is all.';
  writeln(length(S));
  writeln('The quick brown fox jumps over the lazy dog, The quick brown fox jumps over the lazy dog, The quick brown fox jumps over the lazy dog, The quick brown fox jumps over the lazy dog, and that is all.');
  Total := QuantityOfItems01 + QuantityOfItems02 + QuantityOfItems03 + QuantityOfItems04
    + QuantityOfItems05 + QuantityOfItems06 + QuantityOfItems07 + QuantityOfItems08
    + QuantityOfItems09 + QuantityOfItems10 + QuantityOfItems11 + QuantityOfItems12
    + QuantityOfItems13 + QuantityOfItems14 + QuantityOfItems15 + QuantityOfItems16
    + QuantityOfItems17 + QuantityOfItems18 + QuantityOfItems19 + QuantityOfItems20
    + QuantityOfItems21 + QuantityOfItems22 + QuantityOfItems23 + QuantityOfItems24
    + QuantityOfItems25 + QuantityOfItems26 + QuantityOfItems27 + QuantityOfItems28
    + QuantityOfItems29 + QuantityOfItems30 + QuantityOfItems31 + QuantityOfItems32
    + QuantityOfItems33 + QuantityOfItems34 + QuantityOfItems35 + QuantityOfItems36
    + QuantityOfItems37 + QuantityOfItems38 + QuantityOfItems39 + QuantityOfItems40;
  writeln(Total);
  writeln(QuantityOfItems01 * QuantityOfItems40 + QuantityOfItems02 * QuantityOfItems39
    + QuantityOfItems03 * QuantityOfItems38 + QuantityOfItems04 * QuantityOfItems37
    + QuantityOfItems05 * QuantityOfItems36 + QuantityOfItems06 * QuantityOfItems35
    + QuantityOfItems07 * QuantityOfItems34 + QuantityOfItems08 * QuantityOfItems33
    + QuantityOfItems09 * QuantityOfItems32 + QuantityOfItems10 * QuantityOfItems31
    + QuantityOfItems11 * QuantityOfItems30 + QuantityOfItems12 * QuantityOfItems29
    + QuantityOfItems13 * QuantityOfItems28 + QuantityOfItems14 * QuantityOfItems27
    + QuantityOfItems15 * QuantityOfItems26 + QuantityOfItems16 * QuantityOfItems25
    + QuantityOfItems17 * QuantityOfItems24 + QuantityOfItems18 * QuantityOfItems23
    + QuantityOfItems19 * QuantityOfItems22 + QuantityOfItems20 * QuantityOfItems21,
    ' items');
  if (QuantityOfItems01 + QuantityOfItems02 > 0)
    and (QuantityOfItems03 + QuantityOfItems04 > 0)
    and (QuantityOfItems05 + QuantityOfItems06 > 0)
    and (QuantityOfItems07 + QuantityOfItems08 > 0)
    and (QuantityOfItems09 + QuantityOfItems10 > 0)
    and (QuantityOfItems11 + QuantityOfItems12 > 0)
    and (QuantityOfItems13 + QuantityOfItems14 > 0)
    and (QuantityOfItems15 + QuantityOfItems16 > 0)
    and (QuantityOfItems17 + QuantityOfItems18 > 0)
    and (QuantityOfItems19 + QuantityOfItems20 > 0)
    and (QuantityOfItems21 + QuantityOfItems22 > 0)
    and (QuantityOfItems23 + QuantityOfItems24 > 0)
    and (QuantityOfItems25 + QuantityOfItems26 > 0)
    and (QuantityOfItems27 + QuantityOfItems28 > 0)
    and (QuantityOfItems29 + QuantityOfItems30 > 0)
    and (QuantityOfItems31 + QuantityOfItems32 > 0)
    and (QuantityOfItems33 + QuantityOfItems34 > 0)
    and (QuantityOfItems35 + QuantityOfItems36 > 0)
    and (QuantityOfItems37 + QuantityOfItems38 > 0)
    and (QuantityOfItems39 + QuantityOfItems40 > 0) then
    writeln('all positive')
  else
    writeln('not all positive');
  writeln(Twice(QuantityOfItems01 + QuantityOfItems02 + QuantityOfItems03 + QuantityOfItems04 + QuantityOfItems05 + QuantityOfItems06 + QuantityOfItems07 + QuantityOfItems08 + QuantityOfItems09 + QuantityOfItems10,
    QuantityOfItems11 + QuantityOfItems12 + QuantityOfItems13 + QuantityOfItems14 + QuantityOfItems15 + QuantityOfItems16 + QuantityOfItems17 + QuantityOfItems18 + QuantityOfItems19 + QuantityOfItems20));
  for C := 'a' to 'e' do
    if C in ['b', 'd', 'f', 'h', 'j', 'l', 'n', 'p', 'r', 't', 'v', 'x', 'z',
      'B', 'D', 'F', 'H', 'J', 'L', 'N', 'P', 'R', 'T', 'V', 'X', 'Z', '0'..'9'] then
      writeln(C, ' is in the set')
    else
      writeln(C, ' is not in the set')
end.
