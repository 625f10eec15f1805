program PrintOne;
uses Printer;
begin
  WriteLn(Lst, 'page ', 1);
end.
