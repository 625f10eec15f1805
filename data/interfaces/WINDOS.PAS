unit windos;
interface
type
  pchar = ^char;
  tdatetime = record year, month, day, hour, min, sec: word end;
  tregisters = record
    case integer of
      0: (ax, bx, cx, dx, bp, si, di, ds, es, flags: word);
      1: (al, ah, bl, bh, cl, ch, dl, dh: byte);
  end;
  tsearchrec = record
    fill: array[1..21] of byte;
    attr: byte;
    time: longint;
    size: longint;
    name: array[0..12] of char;
  end;
const
  faanyfile = $3F;
  faarchive = $20;
  fadirectory = $10;
  fahidden = $02;
  fareadonly = $01;
  fasysfile = $04;
  favolumeid = $08;
  fauxiliary = $0010;
  fcarry = $0001;
  fcdirectory = $0004;
  fcextension = $0001;
  fcfilename = $0002;
  fcwildcards = $0008;
  foverflow = $0800;
  fparity = $0004;
  fsdirectory = 67;
  fsextension = 4;
  fsfilename = 8;
  fsign = $0080;
  fspathname = 79;
  fzero = $0040;
var
  doserror: integer;
procedure createdir(dir: pchar);
function diskfree(drive: byte): longint;
function disksize(drive: byte): longint;
function dosversion: word;
function fileexpand(dest, name: pchar): pchar;
function filesearch(dest, name, list: pchar): pchar;
function filesplit(path, dir, name, ext: pchar): word;
procedure findfirst(path: pchar; attr: word; var f: tsearchrec);
procedure findnext(var f: tsearchrec);
function getargcount: integer;
function getargstr(dest: pchar; index: integer; maxlen: word): pchar;
procedure getcbreak(var break: boolean);
function getcurdir(dir: pchar; drive: byte): pchar;
procedure getdate(var year, month, day, dayofweek: word);
function getenvvar(varname: pchar): pchar;
procedure getfattr(var f; var attr: word);
procedure getftime(var f; var time: longint);
procedure getintvec(intno: byte; var vector: pointer);
procedure gettime(var hour, minute, second, sec100: word);
procedure getverify(var verify: boolean);
procedure intr(intno: byte; var regs: tregisters);
procedure msdos(var regs: tregisters);
procedure packtime(var t: tdatetime; var p: longint);
procedure removedir(dir: pchar);
procedure setcbreak(break: boolean);
procedure setcurdir(dir: pchar);
procedure setdate(year, month, day: word);
procedure setfattr(var f; attr: word);
procedure setftime(var f; time: longint);
procedure setintvec(intno: byte; vector: pointer);
procedure settime(hour, minute, second, sec100: word);
procedure setverify(verify: boolean);
procedure unpacktime(p: longint; var t: tdatetime);
implementation
end.
