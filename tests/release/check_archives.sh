#!/usr/bin/env bash
# check_archives.sh DIST_DIR VERSION EXPECTED_DIR MODULE...: the release in
# DIST_DIR holds exactly the zip, the tarball and SHA256SUMS; each archive's
# entries are exactly those listed in EXPECTED_DIR (zip_files.txt,
# tarball_files.txt, where a line with <name> stands for one line per
# MODULE), with owner root and the modes a user expects; the checksums hold;
# the tarball's COPYING is the LICENSE the zip carries.
set -euo pipefail
dist=$1
version=$2
expected=$3
shift 3
modules=("$@")
zip=$dist/tridiagspectra-$version.zip
tarball=$dist/tridiagspectra-$version.tar.gz
fail=0
say() { echo "$1"; fail=1; }
# The entries the list $1 names, sorted.
listed() {
  grep -v '^#' "$1" | while IFS= read -r line; do
    if [[ $line == *"<name>"* ]]; then
      for m in "${modules[@]}"; do printf '%s\n' "${line//<name>/$m}"; done
    else
      printf '%s\n' "$line"
    fi
  done | LC_ALL=C sort
}
[ "${#modules[@]}" -gt 0 ] || { echo "check_archives.sh: no module named"; exit 2; }

have=$(cd "$dist" && ls -A | LC_ALL=C sort)
want=$(printf '%s\n' SHA256SUMS "tridiagspectra-$version.tar.gz" "tridiagspectra-$version.zip" | LC_ALL=C sort)
[ "$have" = "$want" ] || say "dist/ holds: $(echo $have); expected: $(echo $want)"

entries=$(unzip -Z1 "$zip" | LC_ALL=C sort)
d=$(diff <(echo "$entries") <(listed "$expected/zip_files.txt")) || say "zip entries differ (< zip, > expected):"$'\n'"$d"
modes=$(unzip -Zs "$zip" | awk 'NR > 1 && $1 ~ /^[d-]/ { print $1, $NF }' |
        awk '($2 ~ /\/$/ && $1 != "drwxr-xr-x") || ($2 !~ /\/$/ && $1 != "-rw-r--r--")')
[ -z "$modes" ] || say "zip entries with unexpected modes:"$'\n'"$modes"

entries=$(tar -tzf "$tarball" | LC_ALL=C sort)
d=$(diff <(echo "$entries") <(listed "$expected/tarball_files.txt")) || say "tarball entries differ (< tarball, > expected):"$'\n'"$d"
owners=$(tar -tvzf "$tarball" | awk '$2 != "0/0" { print $2, $NF }')
[ -z "$owners" ] || say "tarball entries not owned by 0/0:"$'\n'"$owners"

(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || say "SHA256SUMS does not hold"

cmp -s <(unzip -p "$zip" tridiagspectra/LICENSE) <(tar -xzOf "$tarball" tridiagspectra/COPYING) ||
  say "the tarball's COPYING is not the zip's LICENSE"
grep -q "BSD 3-Clause" <(unzip -p "$zip" tridiagspectra/LICENSE) || say "LICENSE is not the BSD 3-Clause text"

[ "$fail" = 0 ] && echo "$dist: the zip, the tarball and SHA256SUMS as expected"
exit "$fail"
