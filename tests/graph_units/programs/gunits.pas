{ Strings and Overlay through a translated program. }
program gunits;
uses strings, overlay;
var
  buf: array[0..79] of char;
  p: pchar;
begin
  ovrinit('GUNITS.OVR');
  ovrsetbuf(60000);
  writeln(ovrresult = ovrok, ' ', ovrgetbuf);
  strcopy(buf, 'Hello');
  strcat(buf, ', world');
  writeln(strpas(buf), ' ', strlen(buf));
  p := strnew(buf);
  strupper(p);
  writeln(strpas(p));
  strdispose(p);
  writeln(strcomp('abc', 'abd'), ' ', stricomp('ABC', 'abc'), ' ', strlcomp('abcX', 'abcY', 3));
  if strscan(buf, 'z') = nil then writeln('no z');
  if strpos(buf, 'world') <> nil then writeln(strpas(strpos(buf, 'world')));
  writeln(strpas(strlower(strpcopy(buf, 'ABC'))));
  strlcopy(buf, 'truncated', 5);
  writeln(strpas(buf), ' ', strlen(strend(buf)));
  if strnew('') = nil then writeln('nil');
  if strnew(nil) = nil then writeln('nil again');
  writeln(strcomp('b', 'a'), ' ', strlen(nil));
end.
