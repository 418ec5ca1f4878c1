#!/usr/bin/env bash
# check_glibc_floor.sh WORK_DIR DEF...: check_portable.sh refuses a module
# file that needs a glibc symbol version above the baseline GLIBC_2.2.5.  A
# module file is made in WORK_DIR as the default link of this machine's
# compiler makes it, calling memcpy with a size known only at run time
# (glibc >= 2.14 links that to memcpy@GLIBC_2.14, as in release 1.0.0); the
# check must name that symbol.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$1
shift
rm -rf "$work"
mkdir -p "$work"
cat >"$work/chainroots.c" <<'SRC'
#include <string.h>
void mexFunction(int nlhs, void *plhs[], int nrhs, const void *prhs[]) {
  memcpy(plhs, prhs, (size_t)nrhs * sizeof(void *));
  (void)nlhs;
}
SRC
cat >"$work/map" <<'MAP'
MEX { global: mexFunction; local: *; };
MAP
cc -O2 -shared -fPIC -s -Wl,--version-script="$work/map" "$work/chainroots.c" \
  -o "$work/chainroots.mexa64"
objdump -T "$work/chainroots.mexa64" | grep -q 'GLIBC_2\.14.*memcpy' || {
  echo "check_glibc_floor.sh: this compiler did not link memcpy@GLIBC_2.14; nothing to show"
  exit 1
}
if out=$("$here/check_portable.sh" "$work/chainroots.mexa64" /nonexistent "$@"); then
  echo "check_portable.sh accepted a file that needs memcpy@GLIBC_2.14:"$'\n'"$out"
  exit 1
fi
grep -qF 'needs a glibc newer than the baseline GLIBC_2.2.5: memcpy@GLIBC_2.14' <<<"$out" || {
  echo "check_portable.sh refused the file, but not for its glibc version:"$'\n'"$out"
  exit 1
}
echo "check_portable.sh refuses a module file that needs memcpy@GLIBC_2.14"
