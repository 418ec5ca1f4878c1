# The module list, read from the source tree: a module is a folder <name>/ at
# its top that holds <name>.cpp (with its help text toolbox/<name>.m).
# Included, this sets MEX_MODULES, sorted by name, for the build, the tests
# and the release checks; run as a script (cmake -P cmake/Modules.cmake), it
# prints the same names on one line, for tools/release.sh.
get_filename_component(_modules_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(CMAKE_SCRIPT_MODE_FILE)
  file(GLOB _modules_sources RELATIVE "${_modules_root}" "${_modules_root}/*/*.cpp")
else()
  # A module folder added later makes the build configure itself again.
  file(GLOB _modules_sources RELATIVE "${_modules_root}" CONFIGURE_DEPENDS
       "${_modules_root}/*/*.cpp")
endif()
set(MEX_MODULES)
foreach(_source ${_modules_sources})
  get_filename_component(_folder "${_source}" DIRECTORY)
  get_filename_component(_stem "${_source}" NAME_WE)
  if(_folder STREQUAL _stem)
    list(APPEND MEX_MODULES ${_stem})
  endif()
endforeach()
list(SORT MEX_MODULES)
if(NOT MEX_MODULES)
  message(FATAL_ERROR "no module (<name>/<name>.cpp) in ${_modules_root}")
endif()
if(CMAKE_SCRIPT_MODE_FILE)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo ${MEX_MODULES})
endif()
