# make_package.cmake: assembles the Octave package in PACKAGE_DIR and packs
# it as TARBALL.  Run at build time with SOURCE_DIR (the source tree) and
# MODULES (the module names) and CONTENTS (Contents.m with its version
# filled in); DESCRIPTION and INDEX are already in PACKAGE_DIR, written at
# configure time.  The package's COPYING is the project's LICENSE.
cmake_minimum_required(VERSION 3.20)

get_filename_component(parent "${PACKAGE_DIR}" DIRECTORY)
get_filename_component(top "${PACKAGE_DIR}" NAME)
# Everything but DESCRIPTION and INDEX is made anew.
file(GLOB old_entries "${PACKAGE_DIR}/*")
list(FILTER old_entries EXCLUDE REGEX "/(DESCRIPTION|INDEX)$")
if(old_entries)
  file(REMOVE_RECURSE ${old_entries})
endif()
file(MAKE_DIRECTORY "${PACKAGE_DIR}/src" "${PACKAGE_DIR}/toolbox" "${PACKAGE_DIR}/inst")

configure_file("${SOURCE_DIR}/LICENSE" "${PACKAGE_DIR}/COPYING" COPYONLY)
# Where reports go: installed at the top of the package's folder.
configure_file("${SOURCE_DIR}/REPORTING.md" "${PACKAGE_DIR}/inst/REPORTING.md" COPYONLY)
# src/: the source tree's gateway/ and module folders as they are.
file(COPY "${SOURCE_DIR}/octave/Makefile" "${SOURCE_DIR}/gateway" DESTINATION "${PACKAGE_DIR}/src")
file(COPY "${CONTENTS}" "${SOURCE_DIR}/toolbox/tridiagspectra_test.m"
     "${SOURCE_DIR}/toolbox/tridiagspectra_build.m" "${SOURCE_DIR}/toolbox/private"
     DESTINATION "${PACKAGE_DIR}/toolbox")

# help tridiagspectra: the zip finds Contents.m in its folder of that name;
# the package's folder is named <name>-<version>, so the overview is also a
# function of that name, which shows itself when called.
file(READ "${CONTENTS}" overview)
file(WRITE "${PACKAGE_DIR}/toolbox/tridiagspectra.m"
     "function tridiagspectra()\n${overview}\nhelp('tridiagspectra');\nend\n")

# news tridiagspectra: NEWS, Octave's plain-text form of CHANGELOG.md, one
# block per "## <version>" heading.
file(READ "${SOURCE_DIR}/CHANGELOG.md" news)
set(rule "===============================================================================")
string(REGEX REPLACE "^# [^\n]*\n+" "" news "${news}")
string(REGEX REPLACE "(^|\n)## ([^\n]*)" "\\1${rule}\ntridiagspectra \\2\n${rule}" news "${news}")
string(REGEX REPLACE "\n### ([^\n]*)" "\n \\1:" news "${news}")
string(REGEX REPLACE "\n- " "\n ** " news "${news}")
string(REGEX REPLACE "\n  ([^ ])" "\n    \\1" news "${news}")
string(REPLACE "`" "" news "${news}")
file(WRITE "${PACKAGE_DIR}/NEWS"
     "Summary of important user-visible changes for the tridiagspectra package\n\n${news}")
foreach(name ${MODULES})
  file(COPY "${SOURCE_DIR}/${name}" DESTINATION "${PACKAGE_DIR}/src")
  file(COPY "${SOURCE_DIR}/toolbox/${name}.m" DESTINATION "${PACKAGE_DIR}/toolbox")
endforeach()

# The same bytes from every build: entries sorted, owner root, modes
# normalised, every time stamp the commit's (SOURCE_DATE_EPOCH when set),
# and no name or time in the gzip header.
include("${SOURCE_DIR}/cmake/CommitTime.cmake")
commit_time(epoch "${SOURCE_DIR}")
if(epoch STREQUAL "")
  set(epoch 0)
endif()
execute_process(
  COMMAND tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner
          --mode=u=rwX,go=rX --mtime=@${epoch} -cf - "${top}"
  COMMAND gzip -9 -n
  WORKING_DIRECTORY "${parent}"
  OUTPUT_FILE "${TARBALL}"
  RESULTS_VARIABLE status)
if(NOT status STREQUAL "0;0")
  message(FATAL_ERROR "could not pack ${TARBALL} (${status})")
endif()
