# add_mex_module(name [SOURCE_DIR dir]): builds <name>/<name>.cpp of dir
# (the source tree by default) as the host module file
# <name><MEX_SUFFIX> in MEX_OUTPUT_DIR: no lib prefix, only mexFunction
# exported, linked to the host's libmx and libmex and to LAPACK_LIBRARIES
# (cmake/HostAndLapack.cmake: the host's libmwlapack by default).  On Windows
# these are the import libraries of cmake/WindowsHost.cmake, the export is
# named by a .def file and the compiler runtime is linked in.  Against a
# MATLAB installation, matlab_add_mex does the same and puts the help text
# toolbox/<name>.m beside the module file.

# MEX_RELEASE: module files as they are shipped, the same bytes from every
# build folder: no debug information or symbol table, no build or source
# path inside, no RPATH, no PE time stamp or path-derived image base.
option(MEX_RELEASE "Build the module files for a release" OFF)

set(MEX_EXPORT_MAP "${PROJECT_SOURCE_DIR}/gateway/mexfunction.map")
set(MEX_EXPORT_DEF "${PROJECT_SOURCE_DIR}/gateway/mexfunction.def")
# Linux x86-64: the module files need no glibc symbol version above the
# baseline GLIBC_2.2.5 (the header says how), so that they load on every
# Linux the host runs on.
set(MEX_GLIBC_BASELINE "${PROJECT_SOURCE_DIR}/cmake/glibc_baseline.h")

function(add_mex_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE_DIR" "")
  if(NOT arg_SOURCE_DIR)
    set(arg_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
  endif()
  get_filename_component(src "${arg_SOURCE_DIR}/${name}/${name}.cpp" ABSOLUTE)
  if(MEX_HOST STREQUAL "matlab")
    # R2017b: the C API whose function names host/include/*.def lists
    # (mex -R2017b), whatever a later MATLAB takes as its default.
    # FindMatlab passes it on from MATLAB 9.4 (R2018a) on only, whose mex
    # has that option; with an earlier MATLAB this route is untried.
    matlab_add_mex(NAME ${name} MODULE R2017b SRC "${src}" LINK_TO ${LAPACK_LIBRARIES}
                   DOCUMENTATION "${PROJECT_SOURCE_DIR}/toolbox/${name}.m")
  elseif(WIN32)
    add_library(${name} MODULE "${src}" "${MEX_EXPORT_DEF}")
    target_link_libraries(${name} PRIVATE host_mx host_mex ${LAPACK_LIBRARIES})
    set_target_properties(${name} PROPERTIES
      PREFIX ""
      SUFFIX "${MEX_SUFFIX}"
      LIBRARY_OUTPUT_DIRECTORY "${MEX_OUTPUT_DIR}")
    target_link_options(${name} PRIVATE -static-libgcc -static-libstdc++)
  else()
    add_library(${name} MODULE "${src}")
    target_link_libraries(${name} PRIVATE mx mex ${LAPACK_LIBRARIES})
    set_target_properties(${name} PROPERTIES
      PREFIX ""
      SUFFIX "${MEX_SUFFIX}"
      LIBRARY_OUTPUT_DIRECTORY "${MEX_OUTPUT_DIR}"
      LINK_DEPENDS "${MEX_EXPORT_MAP}")
    target_link_options(${name} PRIVATE
      "LINKER:--version-script=${MEX_EXPORT_MAP}" "LINKER:--no-undefined")
  endif()
  if(NOT WIN32 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    target_compile_options(${name} PRIVATE "SHELL:-include \"${MEX_GLIBC_BASELINE}\"")
    set_property(TARGET ${name} APPEND PROPERTY OBJECT_DEPENDS "${MEX_GLIBC_BASELINE}")
  endif()
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/gateway")
  target_compile_definitions(${name} PRIVATE LAPACK_INT64=$<BOOL:${LAPACK_INT64}>)
  if(MEX_RELEASE)
    target_compile_options(${name} PRIVATE -g0
      "-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=" "-ffile-prefix-map=${CMAKE_BINARY_DIR}/=")
    target_link_options(${name} PRIVATE -s)
    if(WIN32)
      # ld's automatic image base is a hash of the output path.
      target_link_options(${name} PRIVATE "LINKER:--no-insert-timestamp"
        "LINKER:--disable-auto-image-base")
    endif()
    set_target_properties(${name} PROPERTIES SKIP_BUILD_RPATH ON)
  endif()
endfunction()
