# The Debian package as Debian would take it: lintian reports no error and no warning, the Qt
# libraries it links are its dependencies, and the German manual page comes along (lintian asks
# only for one).
#   cmake -DBUILD=... -DWORK=... -DCPACK=... -DLINTIAN=... -P check_deb.cmake
cmake_minimum_required(VERSION 3.24)
include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
if(NOT LINTIAN)
  message(FATAL_ERROR "SKIP: lintian is not installed (scripts/test.sh installs it)")
endif()
file(REMOVE_RECURSE ${WORK})
build_deb(${WORK})

execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${DEB}
  OUTPUT_VARIABLE report ERROR_VARIABLE noise RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR report MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian on ${DEB}:\n${report}${noise}")
endif()

execute_process(COMMAND dpkg-deb -f ${DEB} Depends OUTPUT_VARIABLE depends COMMAND_ERROR_IS_FATAL ANY)
if(NOT depends MATCHES "libqt6widgets6" OR NOT depends MATCHES "libc6")
  message(FATAL_ERROR "the package does not depend on the libraries it links: '${depends}'")
endif()
execute_process(COMMAND dpkg-deb -c ${DEB} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
if(NOT listing MATCHES " \\./usr/share/man/de/man1/zorbel\\.1\\.gz\n")
  message(FATAL_ERROR "no German manual page in the package:\n${listing}")
endif()
file(REMOVE_RECURSE ${WORK})
