# The CMake package of portgen, the sample payload's recompiler. It gives:
#   portgen::portgen   the recompiler (bin/portgen.exe of this SDK)
#   portgen::runtime   the headers the generated code and the game share (include/)
#   portgen_add_codegen(<target> MANIFEST <file> CONFIG <file> OUTPUT <folder>)
#       a target that runs the recompiler; relative paths are taken from the calling project's
#       folder. It is never part of the default build: whoever builds the game decides when
#       the game code is generated.
get_filename_component(_portgen_root "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
set(_portgen_program "${_portgen_root}/bin/portgen.exe")
if(NOT EXISTS "${_portgen_program}")
  set(portgen_FOUND FALSE)
  set(portgen_NOT_FOUND_MESSAGE "The portgen SDK in ${_portgen_root} has no bin/portgen.exe.")
  return()
endif()

if(NOT TARGET portgen::portgen)
  add_executable(portgen::portgen IMPORTED)
  set_target_properties(portgen::portgen PROPERTIES IMPORTED_LOCATION "${_portgen_program}")
endif()
if(NOT TARGET portgen::runtime)
  add_library(portgen::runtime INTERFACE IMPORTED)
  set_target_properties(portgen::runtime PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_portgen_root}/include")
endif()

function(portgen_add_codegen target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "MANIFEST;CONFIG;OUTPUT" "")
  if(NOT arg_MANIFEST OR NOT arg_CONFIG OR NOT arg_OUTPUT)
    message(FATAL_ERROR "portgen_add_codegen(${target}) needs MANIFEST, CONFIG and OUTPUT.")
  endif()
  # Run from the project's folder with the paths as given, so that nothing in the generated
  # code or the command line depends on where the project was copied to.
  add_custom_target(${target}
    COMMAND portgen::portgen --manifest "${arg_MANIFEST}" --config "${arg_CONFIG}" --out "${arg_OUTPUT}"
    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
    COMMENT "Recompiling the game code (portgen)"
    VERBATIM)
endfunction()
