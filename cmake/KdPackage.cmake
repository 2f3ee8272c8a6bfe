# The installation and the Debian package.
#
# `cmake --install` lays out the program folder KD_INSTALL_PROGRAM_DIR as
# the build's program folder is laid out: the executable, its four
# libraries (found through RUNPATH $ORIGIN), and the databases, pictures,
# metafiles and info texts, which their own folders install with
# kd_install_in_program_folder (cmake/KdDatabase.cmake). Under the install
# prefix go the launcher bin/kaldora, the desktop entry and the icons of
# the hicolor theme. `cpack` (bash tools/kd.sh package) makes the .deb of
# that installation with the prefix /usr.
set(KD_PACKAGE_SOURCE ${CMAKE_SOURCE_DIR}/tools/package)

install(TARGETS kaldora orbis210 orbis32w glossa32 kdplatform
  RUNTIME DESTINATION ${KD_INSTALL_PROGRAM_DIR}
  LIBRARY DESTINATION ${KD_INSTALL_PROGRAM_DIR})

configure_file(${KD_PACKAGE_SOURCE}/kaldora.in ${CMAKE_BINARY_DIR}/package-files/kaldora @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/package-files/kaldora DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KD_PACKAGE_SOURCE}/kaldora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon, drawn at the theme's usual sizes.
set(KD_ICON_SIZES 16 22 24 32 48 64 128 256)
add_executable(kd_draw_icon ${KD_PACKAGE_SOURCE}/DrawIcon.cpp)
target_link_libraries(kd_draw_icon PRIVATE Qt6::Gui)
set_target_properties(kd_draw_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(icons ${CMAKE_BINARY_DIR}/package-files/icons)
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
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Kaldora maintainers <kaldora@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "selection and rating of finned-coil heat exchangers")
set(CPACK_PACKAGE_DESCRIPTION "Kaldora selects and rates finned-coil heat exchangers (dry coolers, air coolers,
evaporators, condensers) from the Arktel product database, prints their data
sheets and keeps the cases as project files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The system libraries the program and its own libraries link (Qt's
# widgets and print support among them) come from dpkg-shlibdeps; its own
# libraries lie in the package. The Liberation faces stand in for the
# sheets' Times New Roman and Arial; the icon theme's index lets the
# program find its own icon; Qt's translations put Qt's own dialogs (file
# dialogs, message boxes) into the program's languages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${KD_INSTALL_PROGRAM_DIR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, hicolor-icon-theme, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The package installed into a root of its own and the installed program
# driven under a virtual X display (tools/package/package_test.sh). It
# needs root for the chroot; it skips itself without root or Xvfb.
if(KD_BUILD_TESTS)
  add_library(kd_installed_program_driver MODULE ${KD_PACKAGE_SOURCE}/InstalledProgramDriver.cpp)
  target_link_libraries(kd_installed_program_driver PRIVATE Qt6::Widgets)
  set_target_properties(kd_installed_program_driver PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests PREFIX "")
  add_test(NAME package.InstallRunAndRemove
    COMMAND bash ${KD_PACKAGE_SOURCE}/package_test.sh ${CMAKE_BINARY_DIR}
      $<TARGET_FILE:kd_installed_program_driver>
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(package.InstallRunAndRemove PROPERTIES
    LABELS package SKIP_RETURN_CODE 77 TIMEOUT 900
    ENVIRONMENT "KD_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endif()
