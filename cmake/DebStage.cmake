# Runs once CPack has staged the package's files and before it packs them, doing what Debian's
# own helpers would: strip the sections a program does not need at run time (dh_strip), add the
# Debian changelog and the lintian override (dh_installchangelogs, dh_lintian), and turn the
# linked libraries into dependencies (dh_shlibdeps). CPack's own dependency step is off, because
# it also writes ldconfig calls for any shared object under /usr/lib: the modules in
# /usr/lib/zorbel are loaded by path and the linker's cache has no business with them.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(stage ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
set(usr ${stage}${CPACK_PACKAGING_INSTALL_PREFIX})
find_program(STRIP strip REQUIRED)
find_program(GZIP gzip REQUIRED)
find_program(SHLIBDEPS dpkg-shlibdeps REQUIRED)

include(${CMAKE_CURRENT_LIST_DIR}/ElfFiles.cmake)
elf_files(${stage} elf_files)
foreach(f IN LISTS elf_files)
  set(unneeded)
  if(f MATCHES "\\.so$")
    set(unneeded --strip-unneeded)
  endif()
  execute_process(COMMAND ${STRIP} --remove-section=.comment --remove-section=.note ${unneeded} ${f}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(doc ${usr}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${doc} ${usr}/share/lintian/overrides)
execute_process(COMMAND ${GZIP} -9nc ${CPACK_ZORBEL_DEBIAN_DIR}/changelog
  OUTPUT_FILE ${doc}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${CPACK_ZORBEL_DEBIAN_DIR}/${CPACK_PACKAGE_NAME}.lintian-overrides
  ${usr}/share/lintian/overrides/${CPACK_PACKAGE_NAME})

# dpkg-shlibdeps wants to run inside a source package: an empty control file stands for it.
set(work ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps)
file(REMOVE_RECURSE ${work})
file(WRITE ${work}/debian/control "")
# Its remark that the files lie outside a package folder is shown only when it fails.
execute_process(COMMAND ${SHLIBDEPS} -O ${elf_files} WORKING_DIRECTORY ${work}
  OUTPUT_VARIABLE found ERROR_VARIABLE remarks RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "^shlibs:Depends=" "" depends "${found}")
if(NOT rc EQUAL 0 OR depends STREQUAL "" OR depends STREQUAL found)
  message(FATAL_ERROR "dpkg-shlibdeps found no dependencies: ${found}\n${remarks}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
file(REMOVE_RECURSE ${work})
