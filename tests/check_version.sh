#!/usr/bin/env bash
# check_version.sh VERSION_FILE ITEM...: every ITEM carries the version
# written in VERSION_FILE, and fails naming each one that does not.
#   cmake:X        X is the version CMake's project() took
#   contents:FILE  FILE is a Contents.m whose "% Version" line names it, in
#                  the form MATLAB's ver reads: line 1 the name, at most 50
#                  characters, naming tridiagspectra; line 2
#                  "% Version <version> <dd-mmm-yyyy>"
#   description:FILE  FILE is an Octave DESCRIPTION whose Version: names it
#   changelog:FILE FILE's first "## X.Y.Z" entry is this version's
#   archive:FILE   FILE is named <name>-<version>.zip or .tar.gz; its
#                  Contents.m (and CHANGELOG.md in a zip, DESCRIPTION in a
#                  tarball) name it too
set -euo pipefail
version=$(head -n 1 "$1")
shift
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "VERSION holds '$version', not X.Y.Z"; exit 1; }
fail=0
say() { echo "$1"; fail=1; }

contents_version() { sed -n 's/^%[[:space:]]*Version[[:space:]]\+\([^[:space:]]*\).*/\1/p' | head -n 1; }
changelog_version() { sed -n 's/^##[[:space:]]\+\([0-9][^[:space:]]*\).*/\1/p' | head -n 1; }
# contents_form WHAT: the first two lines of the Contents.m on stdin are
# as MATLAB's ver reads them.
contents_form() {
  local first second
  { IFS= read -r first; IFS= read -r second; } || true
  [ "${#first}" -le 50 ] && [[ "$first" == "% "*tridiagspectra* ]] ||
    say "$1: line 1 is '$first', not '% ' and a name with tridiagspectra of at most 50 characters"
  [[ "$second" =~ ^%\ Version\ [0-9.]+\ [0-3][0-9]-(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)-[0-9]{4}$ ]] ||
    say "$1: line 2 is '$second', not '% Version <version> <dd-mmm-yyyy>'"
}
description_version() { sed -n 's/^Version:[[:space:]]*\([^[:space:]]*\).*/\1/p' | head -n 1; }

for item in "$@"; do
  kind=${item%%:*}
  what=${item#*:}
  case $kind in
    cmake)
      [ "$what" = "$version" ] || say "CMake project version is '$what', VERSION says $version" ;;
    contents)
      got=$(contents_version <"$what")
      [ "$got" = "$version" ] || say "$what: Version '$got', VERSION says $version"
      contents_form "$what" <"$what" ;;
    description)
      got=$(description_version <"$what")
      [ "$got" = "$version" ] || say "$what: Version '$got', VERSION says $version" ;;
    changelog)
      got=$(changelog_version <"$what")
      [ "$got" = "$version" ] || say "$what: its latest entry is '$got', VERSION says $version" ;;
    archive)
      base=$(basename "$what")
      [[ "$base" =~ -${version//./\\.}\.(zip|tar\.gz)$ ]] || say "$what: name does not carry $version"
      case $base in
        *.zip)
          got=$(unzip -p "$what" '*/Contents.m' | contents_version)
          [ "$got" = "$version" ] || say "$what: its Contents.m says '$got', VERSION says $version"
          contents_form "$what: its Contents.m" < <(unzip -p "$what" '*/Contents.m')
          got=$(unzip -p "$what" '*/CHANGELOG.md' | changelog_version)
          [ "$got" = "$version" ] || say "$what: its CHANGELOG.md's latest entry is '$got', VERSION says $version" ;;
        *.tar.gz)
          got=$(tar -xzOf "$what" --wildcards '*/Contents.m' | contents_version)
          [ "$got" = "$version" ] || say "$what: its Contents.m says '$got', VERSION says $version"
          contents_form "$what: its Contents.m" < <(tar -xzOf "$what" --wildcards '*/Contents.m')
          got=$(tar -xzOf "$what" --wildcards '*/DESCRIPTION' | description_version)
          [ "$got" = "$version" ] || say "$what: its DESCRIPTION says '$got', VERSION says $version" ;;
      esac ;;
    *)
      say "unknown item '$item'" ;;
  esac
done
[ "$fail" = 0 ] && echo "all of $# items carry version $version"
exit "$fail"
