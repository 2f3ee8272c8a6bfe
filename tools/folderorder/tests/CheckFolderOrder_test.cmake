# The folder-order check on small trees written for each case: a sound tree
# passes; an upward include (by name from a test, by a relative path from a
# window), a circle within one tier, a folder with no place in the order, an
# include naming two files, a unit its folder's README does not name (a
# window, a unit of testsupport, a Python module), a folder of program/ or
# testsupport without a README and a Python module with no README above it
# each fail, naming the file that breaks it.
#
#   cmake -DKD_CHECK=<CheckFolderOrder.cmake> -DKD_WORK_DIR=<folder> -P CheckFolderOrder_test.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT KD_CHECK OR NOT KD_WORK_DIR)
  message(FATAL_ERROR "KD_CHECK and KD_WORK_DIR must be set")
endif()

# A file of a tree: "path" or "path=included|included..."; a README.md's
# "included" are the units it names. "-path" takes away a file written
# before.
set(sound_tree
  "platform/include/platform/Clock.h"
  "platform/src/Clock.cpp=platform/Clock.h"
  "engine/src/Orbis.cpp=platform/Clock.h"
  "program/foundation/PTypes.h=platform/Clock.h"
  "program/foundation/tests/TableText.h=PTypes.h"
  "program/models/PElem.h=PTypes.h"
  "program/fans/PPuh.h=PTypes.h"
  "program/data/POrbisDB.h=PElem.h"
  "program/data/tests/POrbisDB_test.cpp=POrbisDB.h|PPuh.h|../../foundation/tests/TableText.h"
  "program/rating/PHT.h=PElem.h|PPuh.h"
  "program/records/PRec.h=PHT.h|POrbisDB.h"
  "program/records/tests/RecFixtures.h=PRec.h"
  "program/project/PPrj.h=PRec.h"
  "program/selection/PSel.h=PRec.h|PHT.h"
  "program/selection/forms/PSelF.cpp=PSel.h|PPrj.h|../../records/tests/RecFixtures.h|QtWidgets/QDialog"
  "program/Start.cpp=PSelF.h|PTypes.h"
  "program/selection/forms/PSelF.h=PSel.h"
  "tools/index/Main.cpp=PPrj.h"
  "program/foundation/README.md=PTypes"
  "program/models/README.md=PElem.h"
  "program/fans/README.md=PPuh"
  "program/data/README.md=POrbisDB"
  "program/rating/README.md=PHT"
  "program/records/README.md=PRec"
  "program/project/README.md=PPrj"
  "program/selection/README.md=PSel|forms/PSelF"
  "program/selection/forms/screentests/PSelF_Screen.cpp=PSelF.h"
  "engine/README.md=Orbis"
  "testsupport/KdTestEnv.h"
  "testsupport/README.md=KdTestEnv.h"
  "data/products/make_catalogue.py"
  "data/products/catalogue/media.py"
  "data/products/catalogue_checks_test.py"
  "data/products/README.md=make_catalogue.py|catalogue/media.py"
  "tools/wmf/wmfwriter.py"
  "tools/wmf/README.md=wmfwriter.py")

# name | extra files (comma-separated) | expected: PASS or what the failure names
set(cases
  "sound tree||PASS"
  "a test includes a later folder by name|program/data/tests/Walk_test.cpp=PSel.h|program/data -> program/selection goes up the folder order: program/data/tests/Walk_test.cpp includes \"PSel.h\" \\(program/selection/PSel.h\\)"
  "a window includes a later folder by a relative path|program/rating/forms/Chart.cpp=../../records/tests/RecFixtures.h|program/rating -> program/records goes up the folder order: program/rating/forms/Chart.cpp includes"
  "two folders of one tier include each other|program/fans/PPuh.cpp=PElem.h,program/models/PElem.cpp=PPuh.h|the folders include in a circle: program/(models|fans) -> program/(models|fans) -> program/(models|fans)\n +program/[a-z]+ -> program/[a-z]+: program/[a-z]+/P(Elem|Puh).cpp includes"
  "a folder with no place in the order|program/extra/Extra.cpp=PTypes.h|program/extra has no place in the folder order \\(program/extra/Extra.cpp\\)"
  "an include names two files|program/models/Same.h,program/fans/Same.h,program/rating/PHT.cpp=Same.h|program/rating/PHT.cpp includes \"Same.h\", which names several files"
  "a window its folder's README does not name|program/rating/forms/Chart.cpp=PHT.h|program/rating/README.md does not name the unit forms/Chart \\(program/rating/forms/Chart.cpp\\)"
  "a unit named only in part|program/models/PElemY1.h=PElem.h|program/models/README.md does not name the unit PElemY1 \\(program/models/PElemY1.h\\)"
  "a unit of a folder with a README outside program/|engine/src/Blocks.cpp=platform/Clock.h|engine/README.md does not name the unit src/Blocks"
  "a folder of program/ without a README|program/e2e/Run.cpp=PSelF.h|program/e2e has no README.md naming its units \\(program/e2e/Run.cpp\\)"
  "a unit of testsupport its README does not name|testsupport/PdfFolder.h|testsupport/README.md does not name the unit PdfFolder \\(testsupport/PdfFolder.h\\)"
  "testsupport without a README|-testsupport/README.md|testsupport has no README.md naming its units \\(testsupport/KdTestEnv.h\\)"
  "a Python module its folder's README does not name|data/products/catalogue/fans.py|data/products/README.md does not name the unit catalogue/fans \\(data/products/catalogue/fans.py\\)"
  "a Python module with no README above it|tools/fanpoints/plot.py|tools/fanpoints has no README.md naming its units \\(tools/fanpoints/plot.py\\)")

function(kd_write_tree dir)
  file(REMOVE_RECURSE "${dir}")
  foreach(spec IN LISTS ARGN)
    if(spec MATCHES "^-(.*)")
      file(REMOVE "${dir}/${CMAKE_MATCH_1}")
      continue()
    endif()
    string(FIND "${spec}" "=" at)
    set(includes "")
    if(at EQUAL -1)
      set(path "${spec}")
    else()
      string(SUBSTRING "${spec}" 0 ${at} path)
      math(EXPR from "${at} + 1")
      string(SUBSTRING "${spec}" ${from} -1 included)
      string(REPLACE "|" ";" included "${included}")
      foreach(name IN LISTS included)
        string(APPEND includes "#include \"${name}\"\n")
      endforeach()
    endif()
    if(path MATCHES "README.md$")
      set(units "")
      foreach(name IN LISTS included)
        string(APPEND units "- `${name}`: a unit\n")
      endforeach()
      file(WRITE "${dir}/${path}" "# A folder\n\n${units}")
    else()
      file(WRITE "${dir}/${path}" "#pragma once\n${includes}")
    endif()
  endforeach()
endfunction()

set(failures "")
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 extra)
  list(SUBLIST parts 2 -1 expected)
  string(REPLACE ";" "|" expected "${expected}")
  string(REPLACE "," ";" extra "${extra}")
  math(EXPR index "${index} + 1")
  set(dir "${KD_WORK_DIR}/case${index}")
  kd_write_tree("${dir}" ${sound_tree} ${extra})
  execute_process(COMMAND "${CMAKE_COMMAND}" -DKD_SOURCE_DIR=${dir} -P "${KD_CHECK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(said "${out}${err}")
  if(expected STREQUAL "PASS")
    if(NOT rc EQUAL 0)
      string(APPEND failures "\n${name}: the check failed on a sound tree:\n${said}")
    endif()
  elseif(rc EQUAL 0)
    string(APPEND failures "\n${name}: the check passed:\n${said}")
  elseif(NOT said MATCHES "${expected}")
    string(APPEND failures "\n${name}: the failure does not name \"${expected}\":\n${said}")
  elseif(NOT expected MATCHES "goes up" AND said MATCHES "goes up")
    string(APPEND failures "\n${name}: an include within the order was taken for an upward one:\n${said}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
