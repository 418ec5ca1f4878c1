#!/usr/bin/env bash
# check_readme_functions.sh README MODULE...: the table of the functions at
# the top of README (the first table, one row "| `<name>(...)` | ..." per
# function) has a row for each MODULE and for nothing else, so that the
# page names every function the release carries.
set -euo pipefail
readme=$1
shift
listed=$(awk '/^\|/ { on = 1 } on && !/^\|/ { exit }
              on && match($0, /^\| `[a-z0-9_]+/) { print substr($0, 4, RLENGTH - 3) }' "$readme" | sort)
expected=$(printf '%s\n' "$@" | sort)
if [ "$listed" != "$expected" ]; then
  echo "$readme: its table of the functions lists: $(echo $listed)"
  echo "the modules are: $(echo $expected)"
  exit 1
fi
echo "$readme: a row for each of the $# modules"
