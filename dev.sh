#!/usr/bin/env bash
# ./dev.sh run   : install what is missing, build, start the client
# ./dev.sh test  : install what is missing, build, run every test (also under the sanitizers),
#                  then each fuzz target for FUZZ_SECONDS (default 8) in a clang build
# ./dev.sh build : install and build only
# ./dev.sh captures : build, then draw every picture of docs/ again (tools/captures.sh)
# JOBS=N  : at most N build and test jobs at once (default: every core)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libpugixml-dev libboost1.81-dev libboost-stacktrace1.81-dev
  libzip-dev libssl-dev libfmt-dev nodejs npm clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-wqy-microhei)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # node may come from elsewhere than Debian: only ask for it when there is none.
  if command -v node >/dev/null && command -v npm >/dev/null; then
    local keep=(); for p in "${missing[@]}"; do [[ $p == nodejs || $p == npm ]] || keep+=("$p"); done
    missing=("${keep[@]+"${keep[@]}"}")
  fi
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    local sudo=""; [[ $(id -u) -eq 0 ]] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  # The WebSocket peer of another make, used by the network tests.
  if [[ ! -d tools/wspeer/node_modules/ws ]]; then
    (cd tools/wspeer && npm install --no-audit --no-fund --silent) || echo "warning: npm install of the ws peer failed"
  fi
}

build() {  # build <dir> <type>
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE="$2" >/dev/null
  cmake --build "$1" -j "${JOBS:-$(nproc)}"
}

# The fuzz targets (tests/fuzz) as libFuzzer programs over a clang build of the libraries
# they read with, which also keeps the code building with clang.
fuzz() {
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Fuzz >/dev/null
  cmake --build build-fuzz -j "${JOBS:-$(nproc)}" --target fuzz
  ctest --test-dir build-fuzz -L fuzz --output-on-failure -j "${JOBS:-$(nproc)}"
}

case "${1:-}" in
  build)
    install_missing; build build RelWithDebInfo ;;
  test)
    install_missing
    build build RelWithDebInfo
    ctest --test-dir build --output-on-failure -j "${JOBS:-$(nproc)}"
    if [[ "${SKIP_ASAN:-0}" != 1 ]]; then
      build build-asan Asan
      ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-asan --output-on-failure -j "${JOBS:-$(nproc)}"
    fi
    [[ "${SKIP_FUZZ:-0}" == 1 ]] || fuzz ;;
  run)
    install_missing; build build RelWithDebInfo
    shift
    # The development server plays the game server on its port (8096) with the sample
    # server list, update package and login scenario, over TLS with the test authority of
    # res/keys; it stops when the client does.
    mkdir -p build/run
    # ACCOUNT=rich plays the second sample account (tools/devserver/sample/rich.json).
    scenario=tools/devserver/sample/scenario.json
    if [[ "${ACCOUNT:-}" == rich ]]; then scenario=tools/devserver/sample/rich.json; fi
    build/tools/devserver/devserver --port 8096 --root tools/devserver/sample \
      --uploads build/run/uploads --set scenario="$scenario" \
      --tls-cert res/keys/dev_tls_server.pem --tls-key res/keys/dev_tls_server_key.pem \
      > build/run/devserver.log 2>&1 &
    server=$!
    trap 'kill $server 2>/dev/null || true' EXIT
    for _ in $(seq 50); do grep -q '^port' build/run/devserver.log && break; sleep 0.1; done
    if ! grep -q '^port' build/run/devserver.log; then
      echo "the development server did not start:"; cat build/run/devserver.log; exit 1
    fi
    # Only this run trusts the test authority, and only a development run (--dev) offers
    # the development shortcuts.
    SSL_CERT_FILE=res/keys/dev_tls_ca.pem build/src/client --writable build/run/data --dev "$@" ;;
  captures)
    # Every picture of docs/ drawn again from the code as it stands (tools/captures.sh).
    install_missing; build build RelWithDebInfo
    tools/captures.sh build ;;
  *)
    echo "usage: ./dev.sh run|test|build|captures" >&2; exit 2 ;;
esac
