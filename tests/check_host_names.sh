#!/usr/bin/env bash
# check_host_names.sh calls MODULE DEF...
# check_host_names.sh exports LIBRARY DEF...
#
# The host's names are the EXPORTS of the DEF files (host/include/libmx.def
# and libmex.def: the names MATLAB's libmx and libmex export under the C API
# the modules are built for; libmwlapack.def, written from gateway/lapack.h
# by the build: its LAPACK), each DEF
# for the DLL its LIBRARY line names.  This is the one reader of that table.
#
#   calls    MODULE, a shipped module file, calls no host function by a name
#            the table lacks:
#              .mexa64          every undefined dynamic symbol named mx* or
#                               mex* is a name of the table;
#              .mexw64, .mexw32 every name imported from a DLL that a DEF
#                               names is listed in that DEF.
#            A module that calls a name the host does not export fails to
#            load (Linux) or, under wine, loads with the call stubbed; so
#            the names are checked here, statically.
#   exports  LIBRARY, a build of the stand-in libmx or libmex (.so or .dll),
#            exports as mx* / mex* functions exactly the names of the DEF of
#            its DLL name, so that a module calling another name fails to
#            link against it.
set -euo pipefail
mode=$1
file=$2
shift 2
fail=0

# "DLL NAME" for every name the DEF files export.
table=$(for def in "$@"; do
  awk '$1 == "LIBRARY" { dll = $2; next }
       /^EXPORTS/ { on = 1; next }
       on && NF && $1 !~ /^;/ { print dll, $1 }' "$def"
done)
if [ -z "$table" ]; then
  echo "check_host_names.sh: no names in $*" >&2
  exit 2
fi

objdump_for() {
  case $(od -An -c -N 2 "$1" | tr -d ' ') in
    MZ) ;;
    *) echo ""; return ;;
  esac
  if x86_64-w64-mingw32-objdump -f "$1" 2>/dev/null | grep -q 'pei-x86-64'; then
    echo x86_64-w64-mingw32-objdump
  else
    echo i686-w64-mingw32-objdump
  fi
}

# ELF dynamic symbols, "UND name" or "DEF name", version suffixes dropped.
elf_symbols() {
  readelf --dyn-syms -W "$1" |
    awk 'NR > 3 && $8 != "" { sub(/@.*/, "", $8); print ($7 == "UND" ? "UND" : "DEF"), $8 }'
}

# PE imports, "DLL name", from objdump -p.
pe_imports() {
  "$1" -p "$2" | awk '/DLL Name:/ { dll = $3; next }
                      /^[[:space:]]*vma:/ { next }
                      NF == 0 { dll = "" }
                      dll != "" && NF >= 3 { print dll, $3 }'
}

# PE exports: the rows of the [Ordinal/Name Pointer] table.
pe_exports() {
  "$1" -p "$2" | awk '/^\[Ordinal\/Name Pointer\] Table/ { on = 1; next }
                      on && NF == 0 { on = 0 }
                      on { print $NF }'
}

case $mode in
  calls)
    objdump=$(objdump_for "$file")
    if [ -z "$objdump" ]; then
      called=$(elf_symbols "$file" | awk '$1 == "UND" && $2 ~ /^(mx|mex)[A-Z]/ { print $2 }' | sort -u)
      known=$(awk '{ print $2 }' <<<"$table")
      for name in $called; do
        if ! grep -qxF "$name" <<<"$known"; then
          echo "$file: calls $name, which the host does not export"
          fail=1
        fi
      done
      [ "$fail" = 0 ] && echo "$file: calls only host names:" $called
    else
      imports=$(pe_imports "$objdump" "$file")
      shown=()
      while read -r dll name; do
        [ -n "$name" ] || continue
        listed=$(awk -v d="$dll" 'tolower($1) == tolower(d) { print $2 }' <<<"$table")
        # DLLs no DEF names (the system's) are not the host's.
        if [ -z "$(awk -v d="$dll" 'tolower($1) == tolower(d)' <<<"$table")" ]; then
          if [[ $name =~ ^(mx|mex)[A-Z] ]]; then
            echo "$file: imports $name from $dll, not from a host DLL"
            fail=1
          fi
          continue
        fi
        if ! grep -qxF "$name" <<<"$listed"; then
          echo "$file: imports $name from $dll, which $dll does not export"
          fail=1
        fi
        shown+=("$dll!$name")
      done <<<"$imports"
      [ "$fail" = 0 ] && echo "$file: imports only host names: ${shown[*]}"
    fi
    ;;
  exports)
    base=$(basename "$file")
    dll=${base%%.*}.dll
    want=$(awk -v d="$dll" 'tolower($1) == tolower(d) { print $2 }' <<<"$table" | sort)
    if [ -z "$want" ]; then
      echo "$file: no DEF among $* is for $dll"
      exit 1
    fi
    objdump=$(objdump_for "$file")
    if [ -z "$objdump" ]; then
      have=$(elf_symbols "$file" | awk '$1 == "DEF" && $2 ~ /^(mx|mex)[A-Z]/ { print $2 }' | sort -u)
    else
      have=$(pe_exports "$objdump" "$file" | grep -E '^(mx|mex)[A-Z]' | sort -u || true)
    fi
    if [ "$have" != "$want" ]; then
      echo "$file: exports other host names than $dll's DEF lists"
      diff <(echo "$want") <(echo "$have") | sed -n 's/^< /  missing: /p; s/^> /  not listed: /p'
      fail=1
    else
      echo "$file: exports exactly the names of $dll:" $have
    fi
    ;;
  *)
    echo "usage: check_host_names.sh calls MODULE DEF... | exports LIBRARY DEF..." >&2
    exit 2
    ;;
esac
exit "$fail"
