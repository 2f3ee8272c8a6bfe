# The folder order of the source tree, checked on the includes.
#
#   cmake -DKD_SOURCE_DIR=<tree> -P CheckFolderOrder.cmake
#
# Every `#include "..."` of every C and C++ file (tests, test helpers and
# windows too: a folder's tests and its forms/ belong to the folder, and what
# they include is what the folder's test and window targets link) is mapped
# to the file it names: first beside the including file, as the compiler
# looks first, then by its path's end among the tree's files. The folder of
# a file is the longest folder of the order below that holds it. An include
# of a file outside the tree (a generated or a system header) is no edge.
#
# The check fails, naming one including file per edge,
#  - on a file in a folder of `program/` that has no place in the order,
#  - on an include that names two files of the tree,
#  - on an include from a folder into a later tier of the order (upward),
#  - on a circle of folders (possible only within one tier),
#  - on a folder of `program/` or `testsupport` without a README.md, on a
#    Python module of `data/` or `tools/` with no README.md in its folder or
#    above, and on a unit (a source file's stem or a Python module, tests
#    left out) its folder's README.md does not name.
cmake_minimum_required(VERSION 3.25)

if(NOT KD_SOURCE_DIR)
  message(FATAL_ERROR "KD_SOURCE_DIR is not set")
endif()
get_filename_component(root "${KD_SOURCE_DIR}" ABSOLUTE)

# The order, lowest first. The folders of one tier (separated by commas) may
# include from each other as long as they make no circle. A folder counts
# with its subfolders unless one of them is named itself.
set(KD_FOLDER_ORDER
  "testsupport"
  "platform"
  "engine"
  "textlib"
  "program/foundation"
  "program/models,program/fans"
  "program/data"
  "program/rating"
  "program/records"
  "program/project"
  "program/selection"
  "program/results"
  "program"
  "program/e2e,program/fuzz,tools,bench,data")

set(folders "")
set(tier 0)
foreach(line IN LISTS KD_FOLDER_ORDER)
  string(REPLACE "," ";" names "${line}")
  foreach(name IN LISTS names)
    list(APPEND folders "${name}")
    set("TIER_${name}" ${tier})
  endforeach()
  math(EXPR tier "${tier} + 1")
endforeach()

# The folder of a file (a path relative to the tree); empty when none holds it.
function(kd_folder_of path out)
  set(best "")
  set(best_length 0)
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    string(LENGTH "${path}" path_length)
    if(head STREQUAL folder AND path_length GREATER length AND length GREATER best_length)
      string(SUBSTRING "${path}" ${length} 1 slash)
      if(slash STREQUAL "/")
        set(best "${folder}")
        set(best_length ${length})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The tree's files, those the order's top folders hold.
set(top_folders "")
foreach(folder IN LISTS folders)
  string(REGEX REPLACE "/.*" "" top "${folder}")
  list(APPEND top_folders "${top}")
endforeach()
list(REMOVE_DUPLICATES top_folders)
set(files "")
foreach(top IN LISTS top_folders)
  if(IS_DIRECTORY "${root}/${top}")
    file(GLOB_RECURSE found RELATIVE "${root}" "${root}/${top}/*.h" "${root}/${top}/*.hpp"
         "${root}/${top}/*.c" "${root}/${top}/*.cpp" "${root}/${top}/*.cc")
    list(APPEND files ${found})
  endif()
endforeach()
list(SORT files)

# The Python modules: the generators of data/ and the tools' scripts. They
# include nothing the order knows, but each is a unit its README names.
set(modules "")
foreach(top IN ITEMS data tools)
  if(IS_DIRECTORY "${root}/${top}")
    file(GLOB_RECURSE found RELATIVE "${root}" "${root}/${top}/*.py")
    list(APPEND modules ${found})
  endif()
endforeach()
list(SORT modules)

set(problems "")
foreach(file IN LISTS files)
  get_filename_component(name "${file}" NAME)
  list(APPEND "NAMED_${name}" "${file}")
  kd_folder_of("${file}" folder)
  set("FOLDER_${file}" "${folder}")
  if(file MATCHES "^program/[^/]+/" AND (folder STREQUAL "program" OR folder STREQUAL ""))
    string(REGEX MATCH "^program/[^/]+" sub "${file}")
    list(APPEND problems "${sub} has no place in the folder order (${file})")
  endif()
endforeach()

# The units each README names. Every folder of `program/` that holds a unit
# has a README.md, and so do `testsupport` and the folder of every Python
# module (or a folder above it); every README.md of the tree names, in
# backticks, each unit of its folder: the stem of each C or C++ file and of
# each Python module in the folder or in a subfolder without a README of
# its own, as `PElemU1`, `forms/PDlgLis1` or with its extension
# (`PElemU1.h`, `catalogue/fans.py`); a part of a unit in a source file of
# its own (`PHTGlob_Coils`) is named too. Tests and what only they use are
# no units: the files under a folder whose name ends in "tests" (tests/,
# forms/tests/, screentests/) and the files named *_test or *Test.
set(readme_folders "")
foreach(top IN LISTS top_folders)
  if(IS_DIRECTORY "${root}/${top}")
    file(GLOB_RECURSE found RELATIVE "${root}" "${root}/${top}/README.md")
    foreach(readme IN LISTS found)
      get_filename_component(dir "${readme}" DIRECTORY)
      list(APPEND readme_folders "${dir}")
    endforeach()
  endif()
endforeach()
set(unlisted_folders "")
set(unnamed_units "")
foreach(file IN LISTS files modules)
  get_filename_component(dir "${file}" DIRECTORY)
  get_filename_component(stem "${file}" NAME_WE)
  if("/${dir}/" MATCHES "tests/" OR stem MATCHES "(_test|Test)$")
    continue()
  endif()
  set(home "${dir}")
  while(NOT home STREQUAL "" AND NOT home IN_LIST readme_folders)
    get_filename_component(home "${home}" DIRECTORY)
  endwhile()
  if(home STREQUAL "")
    if(file MATCHES "\\.py$")
      set(folder "${dir}")
    else()
      set(folder "${FOLDER_${file}}")
    endif()
    if((folder MATCHES "^(program/[^/]+|testsupport)$" OR file MATCHES "\\.py$")
       AND NOT folder IN_LIST unlisted_folders)
      list(APPEND unlisted_folders "${folder}")
      list(APPEND problems "${folder} has no README.md naming its units (${file})")
    endif()
    continue()
  endif()
  if(NOT DEFINED "README_${home}")
    file(READ "${root}/${home}/README.md" "README_${home}")
  endif()
  string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" pattern "${stem}")
  if(NOT "${README_${home}}" MATCHES "`([A-Za-z0-9_.-]+/)*${pattern}(\\.[a-z]+)?`")
    file(RELATIVE_PATH unit "${root}/${home}" "${root}/${dir}/${stem}")
    if(NOT "${home}/${unit}" IN_LIST unnamed_units)
      list(APPEND unnamed_units "${home}/${unit}")
      list(APPEND problems "${home}/README.md does not name the unit ${unit} (${file})")
    endif()
  endif()
endforeach()

# The edges between folders, each with the first include that makes it.
set(edges "")
foreach(file IN LISTS files)
  set(from "${FOLDER_${file}}")
  if(from STREQUAL "")
    continue()
  endif()
  get_filename_component(dir "${file}" DIRECTORY)
  file(STRINGS "${root}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    set(target "")
    get_filename_component(beside "${root}/${dir}/${included}" ABSOLUTE)
    if(EXISTS "${beside}" AND NOT IS_DIRECTORY "${beside}")
      file(RELATIVE_PATH target "${root}" "${beside}")
      if(target MATCHES "^\\.\\./")
        set(target "")  # outside the tree
      endif()
    else()
      get_filename_component(name "${included}" NAME)
      set(matches "")
      foreach(candidate IN LISTS "NAMED_${name}")
        string(LENGTH "${candidate}" candidate_length)
        string(LENGTH "/${included}" tail_length)
        if(candidate STREQUAL included)
          list(APPEND matches "${candidate}")
        elseif(candidate_length GREATER tail_length)
          math(EXPR start "${candidate_length} - ${tail_length}")
          string(SUBSTRING "${candidate}" ${start} -1 tail)
          if(tail STREQUAL "/${included}")
            list(APPEND matches "${candidate}")
          endif()
        endif()
      endforeach()
      list(LENGTH matches count)
      if(count GREATER 1)
        string(REPLACE ";" ", " matches "${matches}")
        list(APPEND problems "${file} includes \"${included}\", which names several files: ${matches}")
      elseif(count EQUAL 1)
        set(target "${matches}")
      endif()
    endif()
    if(target STREQUAL "")
      continue()
    endif()
    set(to "${FOLDER_${target}}")
    if(to STREQUAL "" OR to STREQUAL from)
      continue()
    endif()
    if(NOT DEFINED "EDGE_${from}+${to}")
      set("EDGE_${from}+${to}" "${file} includes \"${included}\" (${target})")
      list(APPEND edges "${from}+${to}")
      list(APPEND "OUT_${from}" "${to}")
    endif()
  endforeach()
endforeach()

# Upward includes.
foreach(edge IN LISTS edges)
  string(REPLACE "+" ";" ends "${edge}")
  list(GET ends 0 from)
  list(GET ends 1 to)
  if(${TIER_${to}} GREATER ${TIER_${from}})
    list(APPEND problems "${from} -> ${to} goes up the folder order: ${EDGE_${edge}}")
  endif()
endforeach()

# Circles: take away the folders that include from no folder left until
# none can go; every folder left then includes from another one left, so a
# walk along such includes comes back to a folder it passed.
set(left ${folders})
set(changed TRUE)
while(changed)
  set(changed FALSE)
  foreach(folder IN LISTS left)
    set(sink TRUE)
    foreach(to IN LISTS "OUT_${folder}")
      if(to IN_LIST left)
        set(sink FALSE)
        break()
      endif()
    endforeach()
    if(sink)
      list(REMOVE_ITEM left "${folder}")
      set(changed TRUE)
    endif()
  endforeach()
endwhile()
if(left)
  list(GET left 0 at)
  set(walk "")
  while(NOT at IN_LIST walk)
    list(APPEND walk "${at}")
    foreach(to IN LISTS "OUT_${at}")
      if(to IN_LIST left)
        set(at "${to}")
        break()
      endif()
    endforeach()
  endwhile()
  list(FIND walk "${at}" start)
  list(SUBLIST walk ${start} -1 circle)
  list(APPEND circle "${at}")
  string(REPLACE ";" " -> " shown "${circle}")
  set(text "the folders include in a circle: ${shown}")
  list(LENGTH circle length)
  math(EXPR last "${length} - 2")
  foreach(i RANGE ${last})
    math(EXPR next "${i} + 1")
    list(GET circle ${i} from)
    list(GET circle ${next} to)
    string(APPEND text "\n    ${from} -> ${to}: ${EDGE_${from}+${to}}")
  endforeach()
  list(APPEND problems "${text}")
endif()

if(problems)
  set(text "")
  foreach(problem IN LISTS problems)
    string(APPEND text "\n  ${problem}")
  endforeach()
  message(FATAL_ERROR "The includes break the folder order:${text}")
endif()
list(LENGTH files file_count)
list(LENGTH edges edge_count)
list(LENGTH modules module_count)
message(STATUS "Folder order kept: ${file_count} files, ${edge_count} folder edges, all downward, no circle; "
               "every unit and every one of the ${module_count} Python modules named in its folder's README")
