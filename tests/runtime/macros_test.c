/* The macros of veltmac.h as translated C uses them: capacities, string
 * arguments, type-generic Val and READ targets, optional arguments. Built
 * as translated code is (main renamed, the library's main), it ends with
 * the number of failed checks as its exit status. */
#define VELT_COMPILABLE 1
#include "veltmac.h"

/* Four functions try the macros on local variables, one group each, and main runs them in turn.
   They report through CHECK, which adds to this shared counter and carries on, so one run shows
   every check that fails. Within a function the steps build on each other: a string or number
   changed by one check is the input of the next. */
static int failures;
/* The do and while (0) make the macro a single statement, so it can stand with a semicolon in an
   if without braces. The condition is evaluated once, which matters for conditions that call
   functions. */
#define CHECK(cond)                                                              \
    do {                                                                         \
        if (!(cond)) {                                                           \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            failures++;                                                          \
        }                                                                        \
    } while (0)

/* An array parameter is a pointer in C, so its real size is lost here and VELT_CAP falls back to
   STRSIZ, even when the caller's array has 6 bytes. */
static int capacity_of_parameter(char *s) { return (int)VELT_CAP(s); }
/* VELT_REF expands to two arguments, a size and an address, and this function receives them. A
   null address gives -1, which matches no expected size. */
static int size_of_reference(int size, void *address) { return address ? size : -1; }

static void strings(void) {
    char s5[6], s[STRSIZ];
    /* This is the header's strcpy, which keeps to the capacity: 6 bytes take 5 characters and the
       terminator, so abcde remains. */
    strcpy(s5, "abcdefgh");
    CHECK(strcmp(s5, "abcde") == 0);
    CHECK(VELT_CAP(s5) == 6 && capacity_of_parameter(s5) == STRSIZ);
    strcpy(s, "xy");
    sbld(s5, "%s%s%s", s, s, s);  /* cut to the capacity */
    CHECK(strcmp(s5, "xyxyx") == 0);
    sbld(s, "<%s>", s);  /* the target among the arguments */
    CHECK(strcmp(s, "<xy>") == 0);
    CHECK(strcmp(concat(s, 'c', "d"), "<xy>cd") == 0);
    insert('!', s, 2);
    CHECK(strcmp(s, "<!xy>") == 0);
    CHECK(VELT_LENGTH_BYTE(s) == 5);
    VELT_SET_LENGTH(s, 2);
    CHECK(strcmp(s, "<!") == 0);
    CHECK(length(s) == 2 && first(s) == '<' && upcase('q') == 'Q');
    CHECK(cpos('!', s) == 2 && spos("!", s) == 2);
    /* Where char is signed, (char)200 is -56; ord must still give the unsigned code 200. */
    CHECK(ord((char)200) == 200 && chr(65) == 'A');
}

static void numbers(void) {
    integer i = 0, code = 0;
    word w = 0;
    byte b = 0;
    longint l = 0;
    real r = 0;
    single f = 0;
    val("-300", &i, &code);
    CHECK(i == -300 && code == 0);
    val("65535", &w, &code);
    CHECK(w == 65535 && code == 0);
    /* 300 does not fit in a byte, so code must report an error; the type of the target decides the
       range. */
    val("300", &b, &code);
    CHECK(code != 0);
    val("123456789", &l, &code);
    CHECK(l == 123456789 && code == 0);
    val("2.5e1", &r, &code);
    CHECK(r == 25.0 && code == 0);
    val("0.5", &f, &code);
    CHECK(f == 0.5f && code == 0);
    /* The step is optional and defaults to 1: i goes from -300 by 1 and 10 to -289, and l loses 9. */
    inc(&i);
    inc(&i, 10);
    dec(&l, 9);
    CHECK(i == -289 && l == 123456780);
    CHECK(hi(0x1234) == 0x12 && lo(0x1234) == 0x34 && swap(0x1234) == 0x3412);
    CHECK(sqr(-4) == 16 && pas_abs(-7) == 7 && pas_abs(-1.5) == 1.5 && odd(3) && !odd(-2));
    /* With an argument the result is a whole number below it; without one it is a real from 0 up
       to but not including 1. */
    int k = pas_random(5);
    double x = pas_random();
    CHECK(k >= 0 && k < 5 && x >= 0 && x < 1);
}

static void targets(void) {
    char s[21], *p = s;
    byte b;
    struct { integer a, c; } rec;
    integer list[4] = {1, 2, 3, 4}, copy_of[4];
    /* s and p lead to the same bytes, but only the array carries its size: 21 for s, STRSIZ for
       the pointer. */
    CHECK(size_of_reference(VELT_REF(s)) == 21 && size_of_reference(VELT_REF(p)) == STRSIZ);
    CHECK(size_of_reference(VELT_REF(rec)) == (int)sizeof rec);
    CHECK(VELT_ADDR(s) == (void *)s && VELT_ADDR(p) == (void *)s && VELT_ADDR(b) == (void *)&b);
    CHECK(VELT_ADDR(rec) == (void *)&rec);
    VELT_COPY(copy_of, list);
    CHECK(copy_of[3] == 4);
    /* The marker __ between two elements makes them the bounds of a range, and _E must end the
       list, since a variable argument list does not tell its own length. */
    setrec digits = setof('0', __, '9', _E);
    CHECK(inset('5', digits) && !inset('a', digits));
    CHECK(velt_seteq(velt_setunion(setof(1, _E), setof(2, _E)), setof(1, 2, _E)));
}

static void files(void) {
    file typed = VELT_FILE_OF(longint);
    CHECK(typed.declared_recsize == 4);
    CHECK(!eof() || eof(&input));  /* Eof without a file is Eof(Input) */
    CHECK(ioresult() == 0);
}

int main(int argc, char *argv[]) {
    (void)argc;
    (void)argv;
    strings();
    numbers();
    targets();
    files();
    exit(failures);
    return 0;
}
