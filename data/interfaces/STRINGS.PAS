unit strings;
interface
type
  pchar = ^char;
function strcat(dest, source: pchar): pchar;
function strcomp(str1, str2: pchar): integer;
function strcopy(dest, source: pchar): pchar;
procedure strdispose(str: pchar);
function strecopy(dest, source: pchar): pchar;
function strend(str: pchar): pchar;
function stricomp(str1, str2: pchar): integer;
function strlcat(dest, source: pchar; maxlen: word): pchar;
function strlcomp(str1, str2: pchar; maxlen: word): integer;
function strlcopy(dest, source: pchar; maxlen: word): pchar;
function strlen(str: pchar): word;
function strlicomp(str1, str2: pchar; maxlen: word): integer;
function strlower(str: pchar): pchar;
function strmove(dest, source: pchar; count: word): pchar;
function strnew(str: pchar): pchar;
function strpas(str: pchar): string;
function strpcopy(dest: pchar; source: string): pchar;
function strpos(str1, str2: pchar): pchar;
function strrscan(str: pchar; c: char): pchar;
function strscan(str: pchar; c: char): pchar;
function strupper(str: pchar): pchar;
implementation
end.
