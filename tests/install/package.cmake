# build_deb(WORK): builds the Debian package of BUILD with CPACK into WORK/package and sets DEB to
# the file; a fatal error when CPack fails.
function(build_deb work)
  execute_process(COMMAND ${CPACK} -G DEB -B ${work}/package --config ${BUILD}/CPackConfig.cmake
    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  file(GLOB deb ${work}/package/*.deb)
  if(NOT rc EQUAL 0 OR NOT deb)
    message(FATAL_ERROR "cpack failed:\n${out}")
  endif()
  set(DEB ${deb} PARENT_SCOPE)
endfunction()
