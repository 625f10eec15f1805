program Names;
type
  PNode = ^TNode;
  TNode = record
    Next: PNode;
    Value: integer;
  end;
  Color = (Red, Green);
var
  int, Swap: integer;
  n: tnode;
  c: COLOR;
begin
  INT := SWAP + 1;
  c := green;
  with N do
    value := 0;
  n.NEXT := nil
end.
