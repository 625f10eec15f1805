unit overlay;
interface
const
  ovrerror = -1;
  ovrioerror = -4;
  ovrnoemsdriver = -5;
  ovrnoemsmemory = -6;
  ovrnomemory = -3;
  ovrnotfound = -2;
  ovrok = 0;
var
  ovrfilemode: byte;
  ovrloadcount: word;
  ovrresult: integer;
  ovrtrapcount: word;
procedure ovrclearbuf;
function ovrgetbuf: longint;
function ovrgetretry: longint;
procedure ovrinit(filename: string);
procedure ovrinitems;
procedure ovrsetbuf(size: longint);
procedure ovrsetretry(size: longint);
implementation
end.
