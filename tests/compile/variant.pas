program Variant;
type
  TEvent = record
    What: Word;
    case Word of
      0: ();
      1: (Buttons: Byte;
          Where: integer);
      2: (ShiftCode: word;
          case Integer of
            0: (KeyCode: Word);
            1: (CharCode: Char;
                ScanCode: Byte));
  end;
var e: TEvent;
begin
  e.What := 2;
  e.KeyCode := 65;
  e.ScanCode := 1;
  writeln(e.CharCode, e.ShiftCode >= 0)
end.
