# Installs the build into a fresh folder and checks that everything a desktop needs is in place.
cmake_minimum_required(VERSION 3.24)
#   cmake -DBUILD=... -DPREFIX=... -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
set(id example.zorbel.Zorbel)
set(expected bin/zorbel lib/zorbel/libzorbel_print.so lib/zorbel/libzorbel_sound.so share/zorbel/help/de.html share/zorbel/help/en.html share/zorbel/help/glyphs.css
  share/zorbel/help/zorbel.css share/zorbel/help/images/icon.png share/applications/${id}.desktop
  share/metainfo/${id}.metainfo.xml share/icons/hicolor/scalable/apps/${id}.svg
  share/man/man1/zorbel.1.gz share/man/de/man1/zorbel.1.gz share/doc/zorbel/copyright)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
foreach(f IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# Every language has its installed page, and every picture the pages show is installed with them.
foreach(page de en sv it es no fr)
  if(NOT EXISTS ${PREFIX}/share/zorbel/help/${page}.html)
    message(FATAL_ERROR "not installed: share/zorbel/help/${page}.html")
  endif()
  file(READ ${PREFIX}/share/zorbel/help/${page}.html html)
  string(REGEX MATCHALL "src=\"[^\"]+\"" refs "${html}")
  foreach(r IN LISTS refs)
    string(REGEX REPLACE "src=\"([^\"]+)\"" "\\1" f "${r}")
    if(NOT EXISTS ${PREFIX}/share/zorbel/help/${f})
      message(FATAL_ERROR "${page}.html shows ${f}, which is not installed")
    endif()
  endforeach()
endforeach()
# The menu entry starts the installed program, shows the installed icon and claims the windows
# of the class the program gives them (e2e_desktop.sh sees that class on the running windows).
file(STRINGS ${PREFIX}/share/applications/${id}.desktop entry)
if(NOT "Exec=zorbel" IN_LIST entry OR NOT "Icon=${id}" IN_LIST entry OR NOT "StartupWMClass=zorbel" IN_LIST entry)
  message(FATAL_ERROR "the menu entry does not start zorbel with its icon and window class")
endif()
file(REMOVE_RECURSE ${PREFIX})
