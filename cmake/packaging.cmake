# A Debian package of what `cmake --install` puts in place: `cpack` in the build folder of the release
# preset (scripts/package builds it and checks it with lintian). It is a native package: its version
# is the project's, as `qzm --version` shows it.
set(qzm_contact "qzm developers <maintainers@users.noreply.c-seed-ac608515.example>")

# The changelog's latest entry must name this version, or the package would contradict itself.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^qzm \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog: its latest entry is not version ${PROJECT_VERSION}: ${latest}")
endif()
add_custom_command(
  OUTPUT changelog.gz
  COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/debian/changelog > changelog.gz
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog)
add_custom_target(qzm_changelog ALL DEPENDS changelog.gz)
include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME qzm)
set(CPACK_PACKAGE_VENDOR "qzm developers")
set(CPACK_PACKAGE_CONTACT "${qzm_contact}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive handicapping tool for horse races")
# Lines of at most 80 characters; an empty line parts two paragraphs.
set(CPACK_PACKAGE_DESCRIPTION [[
qzm rates the horses of a race from their past performances. One sits at the
terminal with the past performances at hand and answers its questions: qzm
qualifies each horse on form, turns its past running times into ability points
and adds early speed points.

After the last horse it shows the results table of the race, prints it through
the print spooler (lp) and saves it as a results file. It draws its screen on
any terminal of at least 80 columns and 23 rows and keeps no settings.]])
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)
set(CPACK_STRIP_FILES ON)
include(CPack)
