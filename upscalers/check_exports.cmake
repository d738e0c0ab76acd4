# cmake -DOBJDUMP=<objdump> -DDLL=<rf2_upscalers.dll> -P check_exports.cmake
# Fails unless the DLL's export name table holds exactly the four Rf2Upscale functions.
set(expected Rf2UpscaleAvailable Rf2UpscaleCreate Rf2UpscaleDestroy Rf2UpscaleEvaluate)

execute_process(COMMAND "${OBJDUMP}" -p "${DLL}" OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${DLL} failed (${status})")
endif()

# The names follow the "[Ordinal/Name Pointer] Table" heading, one "[   n] Name" line each.
string(FIND "${dump}" "[Ordinal/Name Pointer] Table" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${DLL} has no export name table")
endif()
string(SUBSTRING "${dump}" ${start} -1 table)
string(FIND "${table}" "\n\n" end)
if(NOT end EQUAL -1)
  string(SUBSTRING "${table}" 0 ${end} table)
endif()
string(REGEX MATCHALL "\n\t\\[ *[0-9]+\\] [^\n]+" lines "${table}")
set(names)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^\n\t\\[ *[0-9]+\\] " "" name "${line}")
  list(APPEND names "${name}")
endforeach()
list(SORT names)

if(NOT names STREQUAL expected)
  message(FATAL_ERROR "${DLL} exports [${names}], expected [${expected}]")
endif()
message(STATUS "exports: ${names}")
