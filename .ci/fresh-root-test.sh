#!/usr/bin/env bash
# The README's test command as a new user meets it: a clean Debian 12 root
# made with debootstrap, this repository cloned into that root's /root
# (mode 0700, as a home folder is) and scripts/run-tests.sh run there as
# root. Run by hand, never by CI: it needs root, debootstrap and the Debian
# mirror, and builds everything from nothing.
#
#   .ci/fresh-root-test.sh [FOLDER]      # default /var/tmp/vexlorm-fresh-root
#
# FOLDER is made on the first run and kept; later runs clone again (the
# commit checked out here, uncommitted changes left out) and test. The
# build uses VEXLORM_JOBS jobs (default 4) instead of every processor.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
root="${1:-/var/tmp/vexlorm-fresh-root}"
jobs="${VEXLORM_JOBS:-4}"
[ "$(id -u)" -eq 0 ] || { echo "Run as root (debootstrap and chroot)." >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "Install debootstrap first." >&2; exit 2; }

if [ ! -x "$root/usr/bin/apt-get" ]; then
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"

# What the tests need of a running system, taken away again at the end.
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" || true; done
  mounted=()
}
trap cleanup EXIT
trap 'exit 130' INT TERM
for m in proc sys dev dev/pts dev/shm; do
  mkdir -p "$root/$m"
  case $m in
    proc) mount -t proc proc "$root/proc" ;;
    sys) mount -t sysfs sys "$root/sys" ;;
    dev/pts) mount -t devpts devpts "$root/dev/pts" ;;
    dev/shm) mount -t tmpfs shm "$root/dev/shm" ;;
    *) mount --bind "/$m" "$root/$m" ;;
  esac
  mounted+=("$root/$m")
done

rm -rf "$root/root/vexlorm"
git clone --quiet --no-hardlinks "$here" "$root/root/vexlorm"
git -C "$root/root/vexlorm" checkout --quiet "$(git -C "$here" rev-parse HEAD)"
chmod 700 "$root/root"

# git and sudo are all a fresh root lacks before the README's command; nproc
# is held to the job count by the environment the script reads it from.
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 /bin/bash -c "
    set -euo pipefail
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq git sudo >/dev/null
    cd /root/vexlorm
    OMP_NUM_THREADS=$jobs taskset -c 0-$((jobs - 1)) scripts/run-tests.sh
  "
