# Builds a large catalogue of the benchmarks (cmake -P): the sample
# series (or those of SERIES, comma-separated) with every product repeated
# SCALE times, written by make_catalogue.py into OUT/tables and compiled by
# the data builder into OUT as a product folder of its own ("AkDatab.DDX",
# "AkHT2.ddx", "DevDB/Ak<code>.db", "DevDB/Ak<code>Ref.db"). The tables are
# removed once compiled.
# Variables: PYTHON, SCRIPT, SCALE, OUT, BUILDER, PRODUCT_DICT, REFR_DICT,
# SERIES (optional).
file(REMOVE_RECURSE ${OUT})
set(only "")
if(SERIES)
  set(only --series ${SERIES})
endif()
execute_process(COMMAND ${PYTHON} ${SCRIPT} --scale ${SCALE} --out ${OUT}/tables ${only} COMMAND_ERROR_IS_FATAL ANY)
foreach(kind series refr)
  if(kind STREQUAL series)
    set(args ${PRODUCT_DICT} ${OUT}/AkDatab.DDX)
    set(suffix "")
  else()
    set(args ${REFR_DICT} ${OUT}/AkHT2.ddx)
    set(suffix Ref)
  endif()
  file(GLOB folders LIST_DIRECTORIES true ${OUT}/tables/${kind}/*)
  foreach(folder ${folders})
    get_filename_component(code ${folder} NAME)
    list(APPEND args ${folder} ${OUT}/DevDB/Ak${code}${suffix}.db)
  endforeach()
  execute_process(COMMAND ${BUILDER} ${args} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(REMOVE_RECURSE ${OUT}/tables)
file(TOUCH ${OUT}/built.stamp)
