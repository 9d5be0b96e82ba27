#!/usr/bin/env bash
# Puts msgpack-c (the C library, headers and static archive) under <build>/_ref/msgpackc,
# where bench_codec finds it for its reference figures. The Debian package is unpacked
# there rather than installed: its C++ companion pulls in a Boost the build does not use.
#   bench/codec/fetch_msgpackc.sh [build-dir]    (then configure the build again)
set -euo pipefail
build="${1:-build}"
dest="$build/_ref/msgpackc"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && apt-get download libmsgpack-dev >/dev/null)
rm -rf "$dest"
mkdir -p "$dest"
dpkg-deb -x "$tmp"/libmsgpack-dev_*.deb "$dest"
echo "msgpack-c unpacked in $dest"
