# Which host a build targets and which LAPACK it links, said once for the
# whole tree.
#
#   MEX_HOST    standin  our stand-in libmx/libmex (built here, tested here)
#               matlab   a MATLAB installation, found by FindMatlab
#   LAPACK_INT64  ON when the linked LAPACK's INTEGER is 64-bit
#   LAPACK_LIBRARIES  what the modules link for LAPACK
#
# The distribution's standard LAPACK (Debian: liblapack.so.3, 32-bit
# INTEGER) is the default; -DLAPACK_INT64=ON defaults to Debian's 64-bit
# INTEGER reference LAPACK, liblapack64.so.3.

set(MEX_HOST "standin" CACHE STRING "Host the modules are built for: standin or matlab")
set_property(CACHE MEX_HOST PROPERTY STRINGS standin matlab)
option(LAPACK_INT64 "The linked LAPACK has a 64-bit INTEGER" OFF)

if(LAPACK_INT64)
  set(_lapack_default lapack64)
  set(LAPACK_SONAME liblapack64.so.3)
else()
  set(_lapack_default lapack)
  set(LAPACK_SONAME liblapack.so.3)
endif()
set(LAPACK_LIBRARIES "${_lapack_default}" CACHE STRING "LAPACK the modules link")

# Module file extension of the platform the build targets.
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(MEX_SUFFIX .mexw64)
elseif(WIN32)
  set(MEX_SUFFIX .mexw32)
else()
  set(MEX_SUFFIX .mexa64)
endif()

message(STATUS "Host: ${MEX_HOST}; LAPACK: ${LAPACK_LIBRARIES} (64-bit INTEGER: ${LAPACK_INT64}); modules: *${MEX_SUFFIX}")
