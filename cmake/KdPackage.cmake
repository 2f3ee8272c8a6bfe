# The installation and the Debian package.
#
# `cmake --install` lays the program out as Debian lays out a program's
# private files: the executable, its four libraries (found through RUNPATH
# $ORIGIN) and the project-index tool in the program folder
# KD_INSTALL_PROGRAM_DIR (/usr/lib/kaldora); the databases, pictures,
# metafiles and info texts, which their own folders install with
# kd_install_in_program_folder (cmake/KdDatabase.cmake), in the data folder
# KD_INSTALL_DATA_DIR (/usr/share/kaldora). The program and its text
# library find their data beside themselves, so every entry of the data
# folder is linked into the program folder. Under the install prefix go the
# launcher bin/kaldora, bin/kaldora-projectindex, the desktop entry, the
# AppStream metainfo, the icons of the hicolor theme, the manual pages and
# the copyright and changelog files. `cpack` (bash tools/kd.sh package)
# makes the .deb of that installation with the prefix /usr.
set(KD_PACKAGE_SOURCE ${CMAKE_SOURCE_DIR}/tools/package)
set(KD_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package-files)

# The package's version: the top entry of its Debian changelog, whose
# upstream part must be the program's version.
file(STRINGS ${KD_PACKAGE_SOURCE}/changelog.Debian KD_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT KD_CHANGELOG_TOP MATCHES "^kaldora \\(([0-9.]+)-([0-9]+)\\) ")
  message(FATAL_ERROR "tools/package/changelog.Debian does not begin with a kaldora entry: ${KD_CHANGELOG_TOP}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "tools/package/changelog.Debian is at ${CMAKE_MATCH_1}, the program at ${PROJECT_VERSION}")
endif()
set(KD_DEBIAN_REVISION ${CMAKE_MATCH_2})
# The maintainer: the one who signed that entry.
file(STRINGS ${KD_PACKAGE_SOURCE}/changelog.Debian KD_CHANGELOG_SIGNED REGEX "^ -- " LIMIT_COUNT 1)
if(NOT KD_CHANGELOG_SIGNED MATCHES "^ -- (.+ <[^>]+>)  ")
  message(FATAL_ERROR "tools/package/changelog.Debian: its top entry is not signed: ${KD_CHANGELOG_SIGNED}")
endif()
set(KD_PACKAGE_MAINTAINER "${CMAKE_MATCH_1}")

# Shared libraries are not executables.
install(TARGETS kaldora orbis210 orbis32w glossa32 kdplatform kdprojectindex
  RUNTIME DESTINATION ${KD_INSTALL_PROGRAM_DIR}
  LIBRARY DESTINATION ${KD_INSTALL_PROGRAM_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# Every entry of the data folder, linked into the program folder by a
# relative link (both lie under /usr); the project-index tool's link in
# bin/.
file(RELATIVE_PATH KD_DATA_FROM_PROGRAM ${KD_INSTALL_PROGRAM_DIR} ${KD_INSTALL_DATA_DIR})
install(CODE "
  set(data \"\$ENV{DESTDIR}${KD_INSTALL_DATA_DIR}\")
  set(program \"\$ENV{DESTDIR}${KD_INSTALL_PROGRAM_DIR}\")
  file(GLOB entries RELATIVE \"\${data}\" \"\${data}/*\")
  foreach(entry \${entries})
    message(STATUS \"Linking: \${program}/\${entry}\")
    file(CREATE_LINK \"${KD_DATA_FROM_PROGRAM}/\${entry}\" \"\${program}/\${entry}\" SYMBOLIC)
  endforeach()
  file(RELATIVE_PATH tool \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\" \"${KD_INSTALL_PROGRAM_DIR}/kdprojectindex\")
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK \"\${tool}\" \"\${bin}/kaldora-projectindex\" SYMBOLIC)")

configure_file(${KD_PACKAGE_SOURCE}/kaldora.in ${KD_PACKAGE_FILES}/kaldora @ONLY)
install(PROGRAMS ${KD_PACKAGE_FILES}/kaldora DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KD_PACKAGE_SOURCE}/kaldora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KD_PACKAGE_SOURCE}/example.arktel.kaldora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KD_PACKAGE_SOURCE}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kaldora)

# The manual pages and the changelog, compressed as Debian keeps them (no
# name or time stamp in the gzip header).
set(KD_GZIPPED)
foreach(source tools/package/kaldora.1 tools/projectindex/kaldora-projectindex.1 tools/package/changelog.Debian)
  get_filename_component(name ${source} NAME)
  set(gz ${KD_PACKAGE_FILES}/${name}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/${source} > ${gz}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source}
    VERBATIM)
  list(APPEND KD_GZIPPED ${gz})
endforeach()
add_custom_target(kd_package_docs ALL DEPENDS ${KD_GZIPPED})
install(FILES ${KD_PACKAGE_FILES}/kaldora.1.gz ${KD_PACKAGE_FILES}/kaldora-projectindex.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KD_PACKAGE_FILES}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kaldora)

# The icon, drawn at the theme's usual sizes.
set(KD_ICON_SIZES 16 22 24 32 48 64 128 256)
add_executable(kd_draw_icon ${KD_PACKAGE_SOURCE}/DrawIcon.cpp)
target_link_libraries(kd_draw_icon PRIVATE Qt6::Gui)
set_target_properties(kd_draw_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(icons ${KD_PACKAGE_FILES}/icons)
set(icon_files)
foreach(size ${KD_ICON_SIZES})
  list(APPEND icon_files ${icons}/hicolor/${size}x${size}/apps/kaldora.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND kd_draw_icon ${icons} ${KD_ICON_SIZES}
  DEPENDS kd_draw_icon
  COMMENT "Drawing the program's icon"
  VERBATIM)
add_custom_target(kd_icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${icons}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kaldora)
set(CPACK_PACKAGE_VENDOR Arktel)
# The maker's site, the one the metainfo, the manual page and the sheets
# give.
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.arktel.example/")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CPACK_PACKAGE_HOMEPAGE_URL}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KD_DEBIAN_REVISION})
set(CPACK_PACKAGE_CONTACT "${KD_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KD_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "selection and rating of finned-coil heat exchangers")
set(CPACK_PACKAGE_DESCRIPTION "Kaldora selects and rates finned-coil heat exchangers (dry coolers,
air coolers, evaporators, condensers) from the Arktel product database,
prints their data sheets and keeps the cases as project files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The system libraries the program and its own libraries use (Qt's widgets
# and print support among them) come from dpkg-shlibdeps; its own libraries
# lie in the package. DejaVu Sans is the face the windows are laid out in
# (the application font, foundation/forms/StartUp); the Liberation faces
# stand in for the sheets' Times New Roman and Arial; the icon theme's
# index lets the program find its own icon. Qt's translations put Qt's own
# dialogs (file dialogs, message boxes) into the program's languages; the
# program works without them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${KD_INSTALL_PROGRAM_DIR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation, hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_POST_BUILD_SCRIPTS ${KD_PACKAGE_SOURCE}/NoLdconfig.cmake)
include(CPack)

# The package checked with lintian, installed into a root of its own and
# the installed program driven under a virtual X display
# (tools/package/package_test.sh). It needs root for the chroot; it skips
# itself without root or Xvfb.
if(KD_BUILD_TESTS)
  kd_add_tests(package_tests QT SOURCES ${KD_PACKAGE_SOURCE}/tests/DrawIcon_test.cpp LIBS Qt6::Gui)
  add_dependencies(package_tests kd_draw_icon)
  target_compile_definitions(package_tests PRIVATE KD_DRAW_ICON="$<TARGET_FILE:kd_draw_icon>")

  add_library(kd_installed_program_driver MODULE ${KD_PACKAGE_SOURCE}/InstalledProgramDriver.cpp)
  target_link_libraries(kd_installed_program_driver PRIVATE Qt6::Widgets)
  set_target_properties(kd_installed_program_driver PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests PREFIX "")
  add_test(NAME package.InstallRunAndRemove
    COMMAND bash ${KD_PACKAGE_SOURCE}/package_test.sh ${CMAKE_BINARY_DIR}
      $<TARGET_FILE:kd_installed_program_driver>
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(package.InstallRunAndRemove PROPERTIES
    LABELS "package;xdisplay" SKIP_RETURN_CODE 77 TIMEOUT 1200
    ENVIRONMENT "KD_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endif()
