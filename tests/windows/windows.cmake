# The test setup of a Windows build against the stand-in host, included by
# tests/CMakeLists.txt:
#   - libmwlapack.dll from the reference LAPACK sources in LAPACK_SOURCE_DIR
#     (Debian's lapack source package; build_mwlapack.sh here), in the
#     build folder, next to the stand-in libmx.dll and libmex.dll and the
#     test programs.  Its XERBLA is the stand-in libmex.dll's, which ends
#     the call with a host error, as on Linux;
#   - GoogleTest from the sources Debian ships (GTEST_SOURCE_DIR);
#   - CTest runs the test programs under wine (wine_run.sh here) when
#     cross-compiling.

# The tests use M_PI, which mingw-w64's <cmath> declares only when asked.
add_compile_definitions(_USE_MATH_DEFINES)

# Programs and DLLs side by side, so that each program finds its DLLs.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")

if(CMAKE_CROSSCOMPILING)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      "${CMAKE_CURRENT_LIST_DIR}/wine_run.sh;${CMAKE_BINARY_DIR}")
  # How the test programs, running under wine, name a file of this machine.
  set(MEX_RUN_PATH_PREFIX "Z:")
else()
  set(MEX_RUN_PATH_PREFIX "")
endif()

# libmwlapack.dll, built once per build folder.
set(LAPACK_SOURCE_DIR "" CACHE PATH
    "Reference LAPACK sources for the test libmwlapack.dll (apt-get source lapack)")
if(NOT EXISTS "${LAPACK_SOURCE_DIR}/SRC/dstebz.f")
  message(FATAL_ERROR "Windows test builds need LAPACK_SOURCE_DIR, the "
    "reference LAPACK sources (tools/test_windows.sh fetches them)")
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(_arch x86_64)
else()
  set(_arch i686)
endif()
set(MWLAPACK_DLL "${CMAKE_BINARY_DIR}/libmwlapack.dll")
set(_mwlapack_def "${MEX_LAPACK_DEF}")  # cmake/LapackRoutines.cmake
add_custom_command(OUTPUT "${MWLAPACK_DLL}"
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/build_mwlapack.sh" ${_arch}
          "${LAPACK_SOURCE_DIR}" "${CMAKE_BINARY_DIR}" "${_mwlapack_def}" libmex.dll
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/build_mwlapack.sh" "${_mwlapack_def}"
  COMMENT "Building libmwlapack.dll (${_arch}) from the reference LAPACK"
  VERBATIM)
add_custom_target(mwlapack ALL DEPENDS "${MWLAPACK_DLL}")

# GoogleTest, built with the same compiler; its own warnings are its own.
set(GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory("${GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest"
                 EXCLUDE_FROM_ALL)
foreach(t gtest gtest_main)
  set_property(TARGET ${t} PROPERTY COMPILE_OPTIONS "")
  # Its headers as system headers, as the installed ones are on Linux: the
  # tests' warnings stay theirs, not those of GoogleTest's macros.
  get_target_property(_inc ${t} INTERFACE_INCLUDE_DIRECTORIES)
  set_property(TARGET ${t} PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_inc}")
  if(NOT TARGET GTest::${t})
    add_library(GTest::${t} ALIAS ${t})
  endif()
endforeach()
