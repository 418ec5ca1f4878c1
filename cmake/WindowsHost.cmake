# The Windows link of the modules (.mexw64, .mexw32) against the stand-in
# host, included by HostAndLapack.cmake.
#
# The modules import the host's functions from libmx.dll and libmex.dll and
# the three LAPACK routines, under their plain names, from libmwlapack.dll.
# They link import libraries made here with dlltool from the .def files
# that sit beside the declarations of the same functions (host/include/ for
# libmx and libmex, gateway/ for libmwlapack; MEX_HOST_DEF_FILES of
# HostAndLapack.cmake), so that no particular build of those DLLs is needed
# to link them:  host_mx, host_mex, host_mwlapack.
# The test setup of a Windows build is tests/windows/windows.cmake.

if(NOT CMAKE_DLLTOOL)
  find_program(CMAKE_DLLTOOL NAMES dlltool REQUIRED)
endif()

set(_imports "${CMAKE_BINARY_DIR}/imports")
file(MAKE_DIRECTORY "${_imports}")
foreach(_def ${MEX_HOST_DEF_FILES})
  get_filename_component(_lib "${_def}" NAME_WE)  # libmx, libmex, libmwlapack
  string(REGEX REPLACE "^lib" "" _name "${_lib}")
  set(_implib "${_imports}/${_lib}.a")
  execute_process(
    COMMAND "${CMAKE_DLLTOOL}" --input-def "${_def}" --dllname ${_lib}.dll
            --output-lib "${_implib}"
    RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "dlltool could not make ${_implib} from ${_def}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_def}")
  add_library(host_${_name} UNKNOWN IMPORTED GLOBAL)
  set_target_properties(host_${_name} PROPERTIES IMPORTED_LOCATION "${_implib}")
endforeach()
# The modules' declarations of the host functions: the stand-in's mex.h.
set_target_properties(host_mx PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/host/include")
