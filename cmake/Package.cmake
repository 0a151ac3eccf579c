# A Debian package: cpack -G DEB in the build folder writes zorbel_VERSION-REVISION_ARCH.deb.
set(CPACK_PACKAGE_NAME zorbel)
set(CPACK_PACKAGE_VENDOR "Zorbel")
set(CPACK_PACKAGE_CONTACT "Zorbel <support@zorbel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drawing school for children: draw dinosaurs step by step")
# Debian shows each line as it stands, and wants them within 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "A small window shows a cartoon dinosaur in six steps, from the first
rough shapes to the finished coloured picture; the child copies each step
with the mouse onto a white canvas, with a colour palette, pen widths, undo,
a grid, saving, opening and printing, sound effects and seven languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The Debian revision is the one of the changelog's latest entry, which must be for this version.
set(changelog ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} latest LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern ${PROJECT_VERSION})
if(NOT latest MATCHES "^zorbel \\(${version_pattern}-([0-9]+)\\) ")
  message(FATAL_ERROR "${changelog} begins with '${latest}': give version ${PROJECT_VERSION} an entry")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_1})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.zorbel.example/")
# The dependencies, the stripping and the Debian files come from the staging step.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_ZORBEL_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/packaging/debian)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebStage.cmake)
set(CPACK_GENERATOR DEB)
include(CPack)
