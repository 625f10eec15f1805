# Run by CPack on the staged installation before it is packed: a Debian
# package carries its manual pages compressed and a changelog in its
# documentation directory.  The .tar.gz keeps the installation as it is.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(GLOB manual_pages ${staged}/${CPACK_VELT_MAN_DIR}/man*/*.[1-9])
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/changelog ${staged}/${CPACK_VELT_DOC_DIR}/changelog)
foreach(file ${manual_pages} ${staged}/${CPACK_VELT_DOC_DIR}/changelog)
  execute_process(COMMAND gzip -9 -n -f ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
endforeach()
