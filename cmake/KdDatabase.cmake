# kd_add_database(NAME
#                 DICTIONARY <description>
#                 [DATA <folder>...]
#                 OUTPUT <dictionary name> [<data file name>...])
# Compiles a database from its plain-text sources (format: tools/databuilder/
# README.md) at build time into the program folder. The first OUTPUT name is
# the dictionary file; each DATA folder gives the data file of the OUTPUT name
# in the same position after it. Names are relative to the program folder
# and may hold subfolders ("DevDB/AK01.DB"). Relative source paths are taken
# from the calling folder. The database hangs on the kd_databases target.
function(kd_add_database name)
  cmake_parse_arguments(D "" "DICTIONARY" "DATA;OUTPUT" ${ARGN})
  if(NOT D_DICTIONARY OR NOT D_OUTPUT)
    message(FATAL_ERROR "kd_add_database(${name}): DICTIONARY and OUTPUT are required")
  endif()
  list(LENGTH D_DATA data_count)
  list(LENGTH D_OUTPUT output_count)
  math(EXPR expected "${data_count} + 1")
  if(NOT output_count EQUAL expected)
    message(FATAL_ERROR "kd_add_database(${name}): one OUTPUT for the dictionary and one per DATA folder")
  endif()

  get_filename_component(description ${D_DICTIONARY} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  list(GET D_OUTPUT 0 dictionary_name)
  set(outputs ${KD_PROGRAM_DIR}/${dictionary_name})
  set(args ${description} ${KD_PROGRAM_DIR}/${dictionary_name})
  set(depends ${description})
  set(index 1)
  foreach(folder ${D_DATA})
    get_filename_component(folder ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(GET D_OUTPUT ${index} data_name)
    list(APPEND args ${folder} ${KD_PROGRAM_DIR}/${data_name})
    list(APPEND outputs ${KD_PROGRAM_DIR}/${data_name})
    file(GLOB tables CONFIGURE_DEPENDS ${folder}/*.tsv)
    list(APPEND depends ${tables})
    math(EXPR index "${index} + 1")
  endforeach()

  add_custom_command(OUTPUT ${outputs}
    COMMAND kddatabuild ${args}
    DEPENDS kddatabuild ${depends}
    COMMENT "Building database ${name}"
    VERBATIM)
  add_custom_target(kd_database_${name} DEPENDS ${outputs})
  add_dependencies(kd_databases kd_database_${name})
  kd_install_in_program_folder(${outputs})
endfunction()

# kd_copy_to_program_folder(NAME FILES <file>... [SUBFOLDER <folder>])
# Copies files we ship as they are (info texts, pictures) into the program
# folder, or into a subfolder of it, at build time. The copies hang on the
# kd_databases target.
function(kd_copy_to_program_folder name)
  cmake_parse_arguments(C "" "SUBFOLDER" "FILES" ${ARGN})
  set(target_dir ${KD_PROGRAM_DIR})
  if(C_SUBFOLDER)
    set(target_dir ${KD_PROGRAM_DIR}/${C_SUBFOLDER})
  endif()
  set(copies)
  foreach(file ${C_FILES})
    get_filename_component(file_name ${file} NAME)
    add_custom_command(OUTPUT ${target_dir}/${file_name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${target_dir}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${target_dir}/${file_name}
      DEPENDS ${file}
      VERBATIM)
    list(APPEND copies ${target_dir}/${file_name})
  endforeach()
  add_custom_target(${name} DEPENDS ${copies})
  add_dependencies(kd_databases ${name})
  kd_install_in_program_folder(${copies})
endfunction()

# kd_install_in_program_folder(<file>...)
# Installs files of the build's program folder into the installed data
# folder, each in the subfolder it has in the build's; the installed program
# folder links to them (cmake/KdPackage.cmake).
function(kd_install_in_program_folder)
  foreach(file ${ARGN})
    file(RELATIVE_PATH name ${KD_PROGRAM_DIR} ${file})
    get_filename_component(subfolder ${name} DIRECTORY)
    install(FILES ${file} DESTINATION ${KD_INSTALL_DATA_DIR}/${subfolder})
  endforeach()
endfunction()
