# Helpers that keep every folder's CMakeLists short.

# kd_discovered_tests_properties(NAME LIST ENVIRONMENT)
# Gives the tests of executable NAME that the discovery lists in LIST their
# environment and, when NAME connects to an X display, the label xdisplay.
# The discovery passes its PROPERTIES on as separate words, which keeps
# only the first variable of a list; the properties are therefore set by a
# script CTest reads after the discovery's own.
function(kd_discovered_tests_properties name list environment)
  get_target_property(display ${name} KD_X_DISPLAY)
  set(labels "")
  if(display)
    # VirtualDisplay.h fails a test run by CTest that starts a display
    # without it.
    string(APPEND environment ";KD_X_DISPLAY_LABEL=xdisplay")
    set(labels " LABELS xdisplay")
  endif()
  kd_set_discovered_tests(${list} environment "ENVIRONMENT [==[${environment}]==]${labels}")
endfunction()

# kd_set_discovered_tests(LIST TAG PROPERTIES)
# Sets PROPERTIES (the words after PROPERTIES of set_tests_properties) on
# the tests the discovery lists in LIST, by a script named after LIST and
# TAG that CTest reads after the discovery's own.
function(kd_set_discovered_tests list tag properties)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${list}_${tag}.cmake)
  file(WRITE ${script}
    "if(DEFINED ${list})\n"
    "  set_tests_properties(\${${list}} PROPERTIES ${properties})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# kd_add_tests(NAME [QT [OWN_APP]] [X_DISPLAY] SOURCES... LIBS libs...)
# One GoogleTest executable per folder; its cases are registered with CTest.
# Tests run in the build's program folder parent so relative paths are stable.
# X_DISPLAY: its tests connect to an X display (a virtual one of their own,
# testsupport/VirtualDisplay.h); they carry the label xdisplay, by which the
# sanitizer run treats them apart (tools/sanitize.sh).
function(kd_add_tests name)
  if(NOT KD_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "QT;OWN_APP;X_DISPLAY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # KdTestEnv.h: the folders a test takes from CTest's environment.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/testsupport)
  if(T_QT)
    # The offscreen application object, unless the tests make their own.
    if(NOT T_OWN_APP)
      target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/testsupport/QtTestApp.cpp)
    endif()
    target_link_libraries(${name} PRIVATE Qt6::Test Qt6::Widgets)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${KD_PROGRAM_DIR}" KD_X_DISPLAY ${T_X_DISPLAY})
  # The cases are listed when CTest runs, not after each link: a test binary
  # started during the build would meet the databases before they exist.
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
  kd_discovered_tests_properties(${name} ${name}_TESTS
    "QT_QPA_PLATFORM=offscreen;KD_PROGRAM_DIR=${KD_PROGRAM_DIR};KD_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# kd_add_screen_tests(NAME SOURCES... LIBS libs...)
# Tests on a virtual X display of their own (label xdisplay): an executable
# that makes its own application object on the X platform. Their X servers
# and window manager answer late on a machine that every other test keeps
# busy, so they run alone.
function(kd_add_screen_tests name)
  if(NOT KD_BUILD_TESTS)
    return()
  endif()
  kd_add_tests(${name} QT OWN_APP X_DISPLAY ${ARGN})
  kd_set_discovered_tests(${name}_TESTS serial "RUN_SERIAL TRUE")
endfunction()

# kd_add_locale_run(NAME LOCALE FILTER)
# Registers the tests of NAME that the GoogleTest filter selects once more,
# named <test>/<LOCALE>, run with the user's locale LOCALE (LANG and LC_ALL)
# where the others run with the environment CTest has.
function(kd_add_locale_run name locale filter)
  if(NOT KD_BUILD_TESTS OR NOT TARGET ${name})
    return()
  endif()
  string(MAKE_C_IDENTIFIER "${name}_${locale}_TESTS" list)
  gtest_discover_tests(${name}
    TEST_FILTER "${filter}"
    TEST_SUFFIX "/${locale}"
    TEST_LIST ${list}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60)
  set(environment "QT_QPA_PLATFORM=offscreen;KD_PROGRAM_DIR=${KD_PROGRAM_DIR};KD_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  kd_discovered_tests_properties(${name} ${list} "${environment};LANG=${locale};LC_ALL=${locale}")
endfunction()

# kd_add_program_library(NAME SOURCES... LIBS libs...)
# A static library of the main program (pure C++, no Qt).
function(kd_add_program_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()

# kd_add_forms_library(NAME SOURCES... LIBS libs...)
# The windows and dialogs of one subsystem: a static library linking Qt.
function(kd_add_forms_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_LIBS} Qt6::Widgets Qt6::PrintSupport)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()
