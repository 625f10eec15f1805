# Manual pages, the documents of an installation, and the packages made
# from it with CPack: a Debian package and a .tar.gz of the installed tree.
# Whatever the project installs goes into both, so the run-time library,
# its headers and every data/*.UNS are in the packages without a line here.

install(FILES data/man/velt.1 data/man/scatter.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The licence under the name Debian gives it.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_PACKAGE_NAME velt)
set(CPACK_PACKAGE_VERSION 1.7)
set(CPACK_PACKAGE_VENDOR "The velt developers")
set(CPACK_PACKAGE_CONTACT "The velt developers <velt@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "translator from 1980s PC Pascal to readable C")
set(CPACK_PACKAGE_DESCRIPTION
  "velt translates programs and units written in the PC dialect of Pascal of\n"
  "the 1980s (units, STRING types, typed constants, ABSOLUTE variables, INLINE\n"
  "code, the MEM and PORT arrays, and the Pascal/MT+ forms) into C in one pass,\n"
  "keeping the source's lines, indentation and comments. scatter cuts a\n"
  "translation made with velt -I back into one C file per included file.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are worked out from the installed binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not needed by velt or scatter: what builds and runs the translated programs.
# The Graph unit opens SDL2 with dlopen when there is a display, which
# dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gcc | c-compiler, libsdl2-2.0-0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian compresses manual pages and wants a changelog; the plain
# installation keeps the pages as they are.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian-files.cmake)
set(CPACK_VELT_MAN_DIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_VELT_DOC_DIR ${CMAKE_INSTALL_DOCDIR})
include(CPack)
