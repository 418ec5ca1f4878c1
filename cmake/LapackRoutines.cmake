# The LAPACK routines the modules call, read from gateway/lapack.h, whose
# symbol rule names each of them on a line "#define name LAPACK_SYMBOL(name)".
# Included, this sets MEX_LAPACK_ROUTINES (lower case, in the header's order)
# and writes MEX_LAPACK_DEF, the Windows import list of the host's
# libmwlapack.dll with those names, into the build folder, for the import
# library, the Windows test LAPACK and the checks of the module files.
get_filename_component(_lapack_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(_lapack_header "${_lapack_root}/gateway/lapack.h")
file(STRINGS "${_lapack_header}" _lapack_lines
     REGEX "^#define [a-z0-9_]+ LAPACK_SYMBOL\\([a-z0-9_]+\\)")
set(MEX_LAPACK_ROUTINES)
foreach(_line ${_lapack_lines})
  string(REGEX REPLACE "^#define ([a-z0-9_]+) .*$" "\\1" _routine "${_line}")
  list(APPEND MEX_LAPACK_ROUTINES ${_routine})
endforeach()
if(NOT MEX_LAPACK_ROUTINES)
  message(FATAL_ERROR "no routine (#define name LAPACK_SYMBOL(name)) in ${_lapack_header}")
endif()

set(MEX_LAPACK_DEF "${CMAKE_BINARY_DIR}/libmwlapack.def")
set(_lapack_def_text "; The routines of the host's libmwlapack.dll that the modules import, under\n; their plain lower-case names (from gateway/lapack.h).\nLIBRARY libmwlapack.dll\nEXPORTS\n")
foreach(_routine ${MEX_LAPACK_ROUTINES})
  string(APPEND _lapack_def_text "  ${_routine}\n")
endforeach()
file(CONFIGURE OUTPUT "${MEX_LAPACK_DEF}" CONTENT "${_lapack_def_text}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_lapack_header}")
