# Which host a build targets and which LAPACK it links, said once for the
# whole tree.
#
#   MEX_HOST      standin  our stand-in libmx/libmex (built here, tested here)
#                 matlab   a MATLAB installation, found by FindMatlab
#   LAPACK        host          the host's own LAPACK, libmwlapack (default)
#                 distribution  the distribution's standard LAPACK, for a
#                               host that has no LAPACK of its own
#   LAPACK_INT64  with LAPACK=distribution: ON links Debian's 64-bit-INTEGER
#                 reference LAPACK, liblapack64.so.3, in place of the 32-bit
#                 liblapack.so.3 (a test build)
#
# and, for the rest of the tree:
#
#   LAPACK_INT64      ON when the linked LAPACK's INTEGER (LapackInt) is 64-bit
#   LAPACK_LIBRARIES  what the modules link for LAPACK
#   LAPACK_SONAME     the library file that supplies the routines at run time
#   LAPACK64_SONAME   Debian's 64-bit-INTEGER LAPACK, behind the stand-in
#                     host's libmwlapack.so
#   LAPACK_ROUTINES_LIBRARY  (stand-in host, Linux) the library whose
#                     routines, and XERBLA, the modules reach in the end:
#                     Debian's reference LAPACK of the build's width
#   LAPACK_ROUTINES_SONAME   that library's file
#
# The integer-width rule, which the rest of the tree refers to: a module
# calls the LAPACK that its host has already loaded, since the dynamic
# linker binds a module's dsteqr_ & co. to the first library in the process
# that defines them, whatever library the module names.  So each build links
# its host's LAPACK and takes that library's INTEGER width:
#   - MATLAB has its libmwlapack loaded before any module, with 64-bit
#     INTEGER on Linux x86-64 and Windows x64, 32-bit on Windows x86;
#   - GNU Octave has the distribution's LAPACK loaded, 32-bit on Debian.

set(MEX_HOST "standin" CACHE STRING "Host the modules are built for: standin or matlab")
set_property(CACHE MEX_HOST PROPERTY STRINGS standin matlab)
set(LAPACK "host" CACHE STRING "LAPACK the modules link: host (libmwlapack) or distribution (liblapack.so.3)")
set_property(CACHE LAPACK PROPERTY STRINGS host distribution)
option(LAPACK_INT64 "With LAPACK=distribution: link the 64-bit-INTEGER liblapack64.so.3" OFF)

if(NOT LAPACK MATCHES "^(host|distribution)$")
  message(FATAL_ERROR "LAPACK=${LAPACK}: use host or distribution")
endif()
if(WIN32 AND NOT LAPACK STREQUAL "host")
  message(FATAL_ERROR "LAPACK=${LAPACK}: the Windows modules link the host's libmwlapack.dll")
endif()

# By the rule above, a distribution build's 32-bit integers would reach
# MATLAB's own 64-bit-INTEGER LAPACK: refused.
if(MEX_HOST STREQUAL "matlab" AND LAPACK STREQUAL "distribution" AND NOT LAPACK_INT64)
  message(FATAL_ERROR "MEX_HOST=matlab with LAPACK=distribution: the modules would pass "
    "32-bit integers to MATLAB's own 64-bit-INTEGER LAPACK, which their calls reach "
    "inside MATLAB; use LAPACK=host")
endif()

set(LAPACK64_SONAME liblapack64.so.3)

if(MEX_HOST STREQUAL "matlab")
  # MATLAB's include folder, libmx and libmex, through matlab_add_mex.
  find_package(Matlab REQUIRED)
endif()

if(LAPACK STREQUAL "host")
  # The host's INTEGER width, whatever LAPACK_INT64 says (it names a
  # distribution build's library and is OFF unless asked for).
  if(WIN32 AND NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(_host_int64 OFF)
  else()
    set(_host_int64 ON)
  endif()
  if(LAPACK_INT64 AND NOT _host_int64)
    message(FATAL_ERROR "LAPACK_INT64=ON: the host's LAPACK on this platform has a 32-bit INTEGER")
  endif()
  set(LAPACK_INT64 ${_host_int64})
  if(WIN32 AND MEX_HOST STREQUAL "matlab")
    # The installation's own import library of libmwlapack.dll (MSVC or
    # MinGW): no import library needs to be made here.
    find_library(MATLAB_MWLAPACK NAMES libmwlapack mwlapack
      PATHS "${Matlab_ROOT_DIR}/extern/lib/win64/microsoft"
            "${Matlab_ROOT_DIR}/extern/lib/win64/mingw64"
      NO_DEFAULT_PATH REQUIRED)
    set(LAPACK_LIBRARIES "${MATLAB_MWLAPACK}")
    set(LAPACK_SONAME libmwlapack.dll)
  elseif(WIN32)
    set(LAPACK_LIBRARIES host_mwlapack)  # cmake/WindowsHost.cmake
    set(LAPACK_SONAME libmwlapack.dll)
  elseif(MEX_HOST STREQUAL "matlab")
    # The installation's libmwlapack.so, beside its libmx.so and libmex.so.
    find_library(MATLAB_MWLAPACK NAMES mwlapack
      PATHS "${Matlab_ROOT_DIR}/bin/glnxa64"
      NO_DEFAULT_PATH REQUIRED)
    set(LAPACK_LIBRARIES "${MATLAB_MWLAPACK}")
    set(LAPACK_SONAME libmwlapack.so)
  else()
    set(LAPACK_LIBRARIES mwlapack)  # the stand-in's, host/CMakeLists.txt
    set(LAPACK_SONAME libmwlapack.so)
  endif()
elseif(LAPACK_INT64)
  set(LAPACK_LIBRARIES lapack64)
  set(LAPACK_SONAME ${LAPACK64_SONAME})
else()
  set(LAPACK_LIBRARIES lapack)
  set(LAPACK_SONAME liblapack.so.3)
endif()

if(LAPACK_INT64)
  set(LAPACK_ROUTINES_LIBRARY lapack64)
  set(LAPACK_ROUTINES_SONAME ${LAPACK64_SONAME})
else()
  set(LAPACK_ROUTINES_LIBRARY lapack)
  set(LAPACK_ROUTINES_SONAME liblapack.so.3)
endif()

# Module file extension of the platform the build targets.
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(MEX_SUFFIX .mexw64)
elseif(WIN32)
  set(MEX_SUFFIX .mexw32)
else()
  set(MEX_SUFFIX .mexa64)
endif()

# Where the module files go: the top of the build tree unless told (the
# Windows builds deliver theirs next to the Linux ones).
set(MEX_OUTPUT_DIR "${CMAKE_BINARY_DIR}" CACHE PATH "Folder the module files are written to")

# The host's names: what its libmx, libmex and LAPACK export, as DEF files
# (MATLAB's binary names; the stand-in exports the same, the Windows import
# libraries are made from them and the checks of the module files read them).
# The LAPACK one is written from gateway/lapack.h (LapackRoutines.cmake).
include(LapackRoutines)
set(MEX_HOST_DEF_FILES
  "${PROJECT_SOURCE_DIR}/host/include/libmx.def"
  "${PROJECT_SOURCE_DIR}/host/include/libmex.def"
  "${MEX_LAPACK_DEF}")

# The import libraries of the host's DLLs, made from our .def files (the
# stand-in host; a MATLAB installation brings its own).
if(WIN32 AND MEX_HOST STREQUAL "standin")
  include(WindowsHost)
endif()

message(STATUS "Host: ${MEX_HOST}; LAPACK: ${LAPACK} (${LAPACK_SONAME}, 64-bit INTEGER: ${LAPACK_INT64}); modules: *${MEX_SUFFIX}")
