unit unit_pairbase;
{ A unit for the program pairs: a record type and a constant. }
interface

const
  Limit = 10;

type
  TPair = record
    a, b: integer;
  end;

implementation

end.
