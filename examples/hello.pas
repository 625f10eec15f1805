{ A first program for velt: comments, layout and directives come through. }
program Hello;
{$R+}
begin
  { the main body becomes the C function main }
end.
