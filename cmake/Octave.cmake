# GNU Octave as a real host: the same module sources built with Octave's own
# mex.h and compiler flags (through mkoctfile --mex) as <name>.mex at the top
# of the build tree, each with its help text <name>.m beside it, plus the
# Octave package tarball and the Octave test suite.
#
#   OCTAVE_MODULES  AUTO  build them when mkoctfile and octave-cli are found
#                         (and the build is not a cross build)
#                   ON    build them, and fail when Octave is missing
#                   OFF   do not build them
#
# They are built by the package's own Makefile, octave/Makefile, the one
# pkg install runs, so that what is tested here is what users build.  They
# link the LAPACK Octave links (mkoctfile -p LAPACK_LIBS), with its 32-bit
# INTEGER, whatever the .mexa64 modules of the same build link (the rule:
# cmake/HostAndLapack.cmake).
#
# add_octave_module(name [SOURCE_DIR dir] [HELP file] [EXCLUDE_FROM_ALL])
# builds one Octave module; add_octave_package(name...) packs the modules
# named.
# The Octave tests are added from tests/octave/.

set(OCTAVE_MODULES AUTO CACHE STRING "Build the modules for GNU Octave too: AUTO, ON or OFF")
set_property(CACHE OCTAVE_MODULES PROPERTY STRINGS AUTO ON OFF)

# A cross build targets another platform than the Octave found here.
set(OCTAVE_ENABLED OFF)
if(OCTAVE_MODULES STREQUAL "AUTO" AND CMAKE_CROSSCOMPILING)
  # nothing to build
elseif(NOT OCTAVE_MODULES STREQUAL "OFF")
  find_program(MKOCTFILE mkoctfile)
  find_program(OCTAVE_CLI octave-cli)
  find_program(OCTAVE_MAKE NAMES gmake make)
  if(MKOCTFILE AND OCTAVE_CLI AND OCTAVE_MAKE)
    set(OCTAVE_ENABLED ON)
  elseif(NOT OCTAVE_MODULES STREQUAL "AUTO")
    message(FATAL_ERROR "OCTAVE_MODULES=ON needs mkoctfile, octave-cli and GNU make (Debian: liboctave-dev, octave, make)")
  endif()
endif()
message(STATUS "Octave modules: ${OCTAVE_ENABLED}")

# The library the Octave modules need for LAPACK: the one Octave links.
set(OCTAVE_LAPACK_SONAME liblapack.so.3)

set(OCTAVE_PACKAGE_NAME ${PROJECT_NAME})
set(OCTAVE_PACKAGE_VERSION ${PROJECT_VERSION})
set(OCTAVE_HELP_DIR "${PROJECT_SOURCE_DIR}/toolbox")

set(OCTAVE_PACKAGE_TARBALL
    "${CMAKE_BINARY_DIR}/${OCTAVE_PACKAGE_NAME}-${OCTAVE_PACKAGE_VERSION}.tar.gz")

# add_octave_module(name [SOURCE_DIR dir] [HELP file] [EXCLUDE_FROM_ALL]):
# <name>.mex at the top of the build tree from <dir>/<name>/<name>.cpp (dir
# the source tree by default), built by the package's own Makefile
# (octave/Makefile, the rule pkg install runs) with the shared frame of
# gateway/; the help text, when given, copied beside it as <name>.m.  The
# target is octave_<name>.
function(add_octave_module name)
  if(NOT OCTAVE_ENABLED)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "EXCLUDE_FROM_ALL" "SOURCE_DIR;HELP" "")
  if(NOT arg_SOURCE_DIR)
    set(arg_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
  endif()
  get_filename_component(srcdir "${arg_SOURCE_DIR}" ABSOLUTE)
  set(src "${srcdir}/${name}/${name}.cpp")
  set(gateway "${PROJECT_SOURCE_DIR}/gateway")
  set(mex "${CMAKE_BINARY_DIR}/${name}.mex")
  set(outputs "${mex}")
  set(copy_help)
  if(arg_HELP)
    if(NOT EXISTS "${arg_HELP}")
      message(FATAL_ERROR "${name}: no help text ${arg_HELP}")
    endif()
    list(APPEND outputs "${CMAKE_BINARY_DIR}/${name}.m")
    set(copy_help COMMAND "${CMAKE_COMMAND}" -E copy "${arg_HELP}" "${CMAKE_BINARY_DIR}/${name}.m")
  endif()
  set(flags -Wall -Wextra)
  if(STRICT_WARNINGS)
    list(APPEND flags -Werror)
  endif()
  string(REPLACE ";" " " flags "${flags}")
  file(GLOB gateway_files "${gateway}/*.h" "${gateway}/mexfunction.map")
  # mkoctfile takes CXXFLAGS, CPPFLAGS and LDFLAGS from the environment when
  # they are set there, which would replace Octave's own flags.  The make of
  # the build runs this one as a plain command, not as a sub-make sharing its
  # jobs, so its make flags are dropped too (the make builds one module).
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND "${CMAKE_COMMAND}" -E env --unset=CXXFLAGS --unset=CPPFLAGS --unset=LDFLAGS
            --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
            "${OCTAVE_MAKE}" --no-print-directory -f "${PROJECT_SOURCE_DIR}/octave/Makefile"
            "MKOCTFILE=${MKOCTFILE}" "SRCDIR=${srcdir}" "GATEWAY=${gateway}"
            "OUTDIR=${CMAKE_BINARY_DIR}" "MODULES=${name}" "MEXFLAGS=${flags}" modules
    ${copy_help}
    DEPENDS "${src}" ${gateway_files} "${PROJECT_SOURCE_DIR}/octave/Makefile" ${arg_HELP}
    COMMENT "Building ${name}.mex for GNU Octave"
    VERBATIM)
  if(arg_EXCLUDE_FROM_ALL)
    add_custom_target(octave_${name} DEPENDS ${outputs})
  else()
    add_custom_target(octave_${name} ALL DEPENDS ${outputs})
  endif()
endfunction()

# add_octave_package(name...): the targets octave_modules (the modules
# named, with Contents.m) and octave_package (OCTAVE_PACKAGE_TARBALL).
function(add_octave_package)
  if(NOT OCTAVE_ENABLED)
    return()
  endif()
  set(modules ${ARGN})
  set(targets)
  foreach(name ${modules})
    list(APPEND targets octave_${name})
  endforeach()

  add_custom_target(octave_modules DEPENDS ${targets})
  # The self-test beside the modules, as in a user's folder, and the
  # functions that the help texts and the self-test call, in private/.
  configure_file("${OCTAVE_HELP_DIR}/tridiagspectra_test.m"
                 "${CMAKE_BINARY_DIR}/tridiagspectra_test.m" COPYONLY)
  file(GLOB private_files "${OCTAVE_HELP_DIR}/private/*.m")
  foreach(file ${private_files})
    get_filename_component(file_name "${file}" NAME)
    configure_file("${file}" "${CMAKE_BINARY_DIR}/private/${file_name}" COPYONLY)
  endforeach()

  # The package: DESCRIPTION, COPYING, INDEX, NEWS (from CHANGELOG.md),
  # inst/REPORTING.md, src/ (the Makefile pkg install runs, gateway/ and a
  # folder per module, as in the source tree) and toolbox/ (the help texts,
  # the overview tridiagspectra.m, the users' tools and private/, which that
  # Makefile puts beside the .mex files).
  set(pkgdir "${CMAKE_BINARY_DIR}/octave-package/${OCTAVE_PACKAGE_NAME}")
  string(REPLACE ";" " " OCTAVE_INDEX_FUNCTIONS "${modules}")
  # the users' tools (CMakeLists.txt) and the package's overview
  string(REPLACE ";" " " OCTAVE_INDEX_TOOLS "tridiagspectra;${CONTENTS_TOOL_NAMES}")
  configure_file("${PROJECT_SOURCE_DIR}/octave/DESCRIPTION.in" "${pkgdir}/DESCRIPTION" @ONLY)
  configure_file("${PROJECT_SOURCE_DIR}/octave/INDEX.in" "${pkgdir}/INDEX" @ONLY)
  file(GLOB gateway_files "${PROJECT_SOURCE_DIR}/gateway/*")
  set(inputs
      "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/octave/Makefile" ${gateway_files}
      "${CMAKE_BINARY_DIR}/Contents.m" "${OCTAVE_HELP_DIR}/tridiagspectra_test.m"
      "${OCTAVE_HELP_DIR}/tridiagspectra_build.m" ${private_files}
      "${PROJECT_SOURCE_DIR}/CHANGELOG.md" "${PROJECT_SOURCE_DIR}/REPORTING.md")
  foreach(name ${modules})
    list(APPEND inputs "${PROJECT_SOURCE_DIR}/${name}/${name}.cpp" "${OCTAVE_HELP_DIR}/${name}.m")
  endforeach()
  add_custom_command(
    OUTPUT "${OCTAVE_PACKAGE_TARBALL}"
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DPACKAGE_DIR=${pkgdir}"
            "-DCONTENTS=${CMAKE_BINARY_DIR}/Contents.m"
            "-DMODULES=${modules}" "-DTARBALL=${OCTAVE_PACKAGE_TARBALL}"
            -P "${PROJECT_SOURCE_DIR}/octave/make_package.cmake"
    DEPENDS ${inputs} "${pkgdir}/DESCRIPTION" "${pkgdir}/INDEX"
            "${PROJECT_SOURCE_DIR}/octave/make_package.cmake"
    COMMENT "Packing ${OCTAVE_PACKAGE_NAME}-${OCTAVE_PACKAGE_VERSION}.tar.gz for Octave's pkg install"
    VERBATIM)
  add_custom_target(octave_package ALL DEPENDS "${OCTAVE_PACKAGE_TARBALL}")
endfunction()
