/* PChar, the dialect's pointer to a null-terminated string, under the
 * spellings a source uses; shared by the Strings and WinDos headers. */
#ifndef VELT_PCHAR_H
#define VELT_PCHAR_H
typedef char *pchar;
typedef char *PChar;
typedef char *Pchar;
typedef char *PCHAR;
#endif
