#!/usr/bin/env bash
# build_mwlapack.sh ARCH LAPACK_SRC OUT_DIR DEF_FILE [XERBLA_DLL]
#
# Builds libmwlapack.dll for Windows (ARCH x86_64 or i686) from the reference
# LAPACK sources in LAPACK_SRC (Debian's lapack source package): only the
# routines that DEF_FILE (the modules' import list, written from gateway/lapack.h)
# names and the routines they call, found by following the undefined symbols
# of each compiled object to the source file of that name.  Those routines
# are exported under their plain lower-case names and nothing else is.
# x86_64 builds with a 64-bit default INTEGER, i686 with the 32-bit one and
# SSE2 arithmetic, so that both round like the x64 build.
#
# XERBLA_DLL, when given, is the DLL whose xerbla_ takes the place of
# LAPACK's own XERBLA (which stops the whole process), as a host's LAPACK
# hands illegal arguments to the host.
set -euo pipefail
arch=$1
src=$(cd "$2" && pwd)
out=$3
def=$4
xerbla_dll=${5:-}
mapfile -t roots < <(awk '/^EXPORTS/ { on = 1; next } on && $1 !~ /^;/ && NF { print $1 }' "$def")
[ ${#roots[@]} -gt 0 ] || { echo "build_mwlapack.sh: no EXPORTS in $def" >&2; exit 2; }

case "$arch" in
  x86_64) flags=(-fdefault-integer-8) ;;
  i686) flags=(-msse2 -mfpmath=sse) ;;
  *) echo "build_mwlapack.sh: unknown arch $arch" >&2; exit 2 ;;
esac
fc=$arch-w64-mingw32-gfortran
nm=$arch-w64-mingw32-nm
flags+=(-O2 -frecursive)

mkdir -p "$out"
work=$(mktemp -d "$out/.work.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Fortran modules that some routines USE are compiled first, for their .mod
# files; their objects define no routine.
modules=()
for m in la_constants.f90 la_xisnan.F90; do
  [ -f "$src/SRC/$m" ] || continue
  "$fc" "${flags[@]}" -J "$work" -c "$src/SRC/$m" -o "$work/${m%.*}.o"
  modules+=("$work/${m%.*}.o")
done

# The source of routine NAME: LAPACK first, then the reference BLAS, then the
# machine-constant and character routines of INSTALL.
source_of() {
  local name=$1 dir ext
  for dir in SRC BLAS/SRC INSTALL; do
    for ext in f f90 F90; do
      if [ -f "$src/$dir/$name.$ext" ]; then
        echo "$src/$dir/$name.$ext"
        return
      fi
    done
  done
  return 1
}

declare -A seen=()
queue=("${roots[@]}")
objects=()
imports=()
if [ -n "$xerbla_dll" ]; then
  printf 'LIBRARY %s\nEXPORTS\n  xerbla_\n' "$xerbla_dll" >"$work/xerbla.def"
  "$arch-w64-mingw32-dlltool" --input-def "$work/xerbla.def" \
    --dllname "$xerbla_dll" --output-lib "$work/libxerbla.a"
  imports+=("$work/libxerbla.a")
  seen[xerbla]="from $xerbla_dll"
fi
uses_modules=0
while [ ${#queue[@]} -gt 0 ]; do
  name=${queue[0]}
  queue=("${queue[@]:1}")
  [ -z "${seen[$name]:-}" ] || continue
  seen[$name]=1
  file=$(source_of "$name") || {
    echo "build_mwlapack.sh: no source for $name" >&2
    exit 1
  }
  grep -qiE '^[[:space:]]*use[[:space:]]+la_' "$file" && uses_modules=1
  "$fc" "${flags[@]}" -I "$work" -J "$work" -c "$file" -o "$work/$name.o"
  objects+=("$work/$name.o")
  # Undefined Fortran routines: NAME_ (i686 adds a leading underscore).
  # The gfortran runtime's own names start with _gfortran and stay out.
  for sym in $("$nm" -u "$work/$name.o" | awk '{ print $2 }'); do
    [ "$arch" = i686 ] && sym=${sym#_}
    case "$sym" in
      _gfortran* | __* | *[!a-z0-9_]*) continue ;;
      *_) queue+=("${sym%_}") ;;
    esac
  done
done
[ "$uses_modules" = 1 ] && objects+=("${modules[@]}")

{
  echo "LIBRARY libmwlapack.dll"
  echo "EXPORTS"
  for r in "${roots[@]}"; do echo "  $r = ${r}_"; done
} >"$work/libmwlapack.def"

# -static: the Fortran runtime and libgcc go inside the DLL, which then
# needs only the system's DLLs (and XERBLA_DLL).
"$fc" -shared -static -o "$work/libmwlapack.dll" "$work/libmwlapack.def" \
  "${objects[@]}" ${imports[@]+"${imports[@]}"}
for name in "${!seen[@]}"; do
  [ "${seen[$name]}" = 1 ] && echo "$name"
done | sort >"$out/libmwlapack.routines"
mv "$work/libmwlapack.dll" "$out/libmwlapack.dll"
echo "libmwlapack.dll ($arch): $(wc -l <"$out/libmwlapack.routines") routines: $(echo $(cat "$out/libmwlapack.routines"))${xerbla_dll:+; xerbla from $xerbla_dll}"
