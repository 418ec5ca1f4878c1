#!/usr/bin/env bash
# deps.sh PACKAGE...: installs the Debian packages that are not yet
# installed (as root, or through sudo), and nothing when all are there.
# deps.sh --architecture ARCH: adds ARCH to dpkg's architectures, if it is
# not there yet (the next install refreshes the package lists).
# deps.sh --update: refreshes apt's package lists (after a change to apt's
# sources).
# Every apt and dpkg call of the tools goes through here: several build
# trees may install at once (stages run side by side in other checkouts),
# so one runs at a time, and dpkg's own lock is waited for.
set -euo pipefail
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
locked() {
  exec 9>"${TMPDIR:-/tmp}/tridiagspectra-deps.lock"
  flock 9
}
update() { $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq; }

case "${1:-}" in
  --update)
    locked
    update
    exit 0 ;;
  --architecture)
    arch=$2
    dpkg --print-foreign-architectures | grep -qx "$arch" && exit 0
    locked
    dpkg --print-foreign-architectures | grep -qx "$arch" || $sudo dpkg --add-architecture "$arch"
    exit 0 ;;
esac

missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
locked
echo "installing: ${missing[*]}"
update
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 \
  install -y -qq --no-install-recommends "${missing[@]}"
