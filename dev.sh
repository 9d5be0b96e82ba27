#!/usr/bin/env bash
# ./dev.sh run   : install what is missing, build, start the client
# ./dev.sh test  : install what is missing, build, run every test (also under the sanitizers),
#                  then each fuzz target for FUZZ_SECONDS (default 8) in a clang build
# ./dev.sh build : install and build only
# ./dev.sh captures : build, then draw every picture of docs/ again (tools/captures.sh)
# JOBS=N  : at most N build and test jobs at once (default: every core)
# SKIP_ASAN=1, SKIP_FMA=1, SKIP_FUZZ=1 : leave that step of ./dev.sh test out
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev nlohmann-json3-dev libpugixml-dev libboost1.81-dev libboost-stacktrace1.81-dev
  libzip-dev libssl-dev libfmt-dev nodejs npm clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-wqy-microhei
  libmariadb-dev)
# Only for ./dev.sh test: the database server the server-side library's tests start.
TEST_PACKAGES=(mariadb-server)

install_missing() {  # install_missing [run]: the ws peer only for the tests
  local missing=() wanted=("${PACKAGES[@]}")
  [[ "${1:-}" == run ]] || wanted+=("${TEST_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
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
  if [[ "${1:-}" != run && ! -d tools/wspeer/node_modules/ws ]]; then
    (cd tools/wspeer && npm install --no-audit --no-fund --silent) || echo "warning: npm install of the ws peer failed"
  fi
}

build() {  # build <dir> <type> [target...] (default: everything)
  local dir=$1 type=$2; shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
  if (($#)); then
    cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target "$@"
  else
    cmake --build "$dir" -j "${JOBS:-$(nproc)}"
  fi
}

# The battle and hero-rule tests built again with FMA instructions allowed (x86-64-v3), with
# g++ and with clang. The project forbids contracting a * b + c into a fused multiply-add, so
# their pinned values hold there too, and the seeded fights of the contraction test must run
# the same course as in the default build (build/): one seed gives one fight everywhere.
FMA_TESTS=(tests/app/control/bat tests/app/control/hero)
FMA_TARGETS=(test_app_bat test_app_control_hero)
fma_check() {
  local march="-march=x86-64-v3"
  case "$(uname -m)" in
    x86_64)
      local f
      for f in fma avx2 bmi2 f16c movbe; do
        if ! grep -qw "$f" /proc/cpuinfo; then
          echo "FMA check skipped: this processor has no FMA instructions (x86-64-v3: no $f)"
          return 0
        fi
      done ;;
    aarch64|arm64) march="" ;;  # FMA is part of the base instruction set
    *) echo "FMA check skipped: no FMA target known for $(uname -m)"; return 0 ;;
  esac
  local dump=$PWD/build/fma; mkdir -p "$dump"
  local seeds=(--gtest_filter='BatContraction.TheSeedTable*' --gtest_brief=1)
  (cd build/tests/app/control/bat && BAT_FIGHT_DUMP="$dump/fights-default.txt" ./test_app_bat "${seeds[@]}" 2>/dev/null)
  local cc cxx
  for cc in gcc clang; do
    [[ $cc == gcc ]] && cxx=g++ || cxx=clang++
    local dir=build-fma-$cc
    echo "FMA check with $cxx $march: ${FMA_TARGETS[*]} in $dir"
    # Line tables are of no use here: leaving them out keeps the build short.
    CC=$cc CXX=$cxx cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS="$march" -DCMAKE_C_FLAGS="$march" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" >/dev/null
    cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target "${FMA_TARGETS[@]}"
    local t
    for t in "${FMA_TESTS[@]}"; do
      ctest --test-dir "$dir/$t" --output-on-failure -j "${JOBS:-$(nproc)}"
    done
    (cd "$dir/tests/app/control/bat" && BAT_FIGHT_DUMP="$dump/fights-$cc.txt" ./test_app_bat "${seeds[@]}" 2>/dev/null)
    if ! cmp -s "$dump/fights-default.txt" "$dump/fights-$cc.txt"; then
      echo "FMA check: the seeded fights of $dir differ from the default build's:"
      diff "$dump/fights-default.txt" "$dump/fights-$cc.txt" | head -20
      return 1
    fi
    echo "FMA check with $cxx: $(wc -l < "$dump/fights-default.txt") seeded fights as in the default build"
  done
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
    [[ "${SKIP_FMA:-0}" == 1 ]] || fma_check
    [[ "${SKIP_FUZZ:-0}" == 1 ]] || fuzz ;;
  run)
    # Only what the run needs: the client, the development server and the sample database.
    install_missing run; build build RelWithDebInfo client devserver game_db
    shift
    # The development server plays the game server on its port (8096) with the sample
    # server list, update package and login scenario, over TLS with the test authority of
    # res/keys; it stops when the client does.
    mkdir -p build/run
    # ACCOUNT=rich plays the second sample account (tools/devserver/sample/rich.json),
    # ACCOUNT=veteran the third (veteran.json, level 70: the tower trial open).
    scenario=tools/devserver/sample/scenario.json
    case "${ACCOUNT:-}" in
      rich) scenario=tools/devserver/sample/rich.json ;;
      veteran) scenario=tools/devserver/sample/veteran.json ;;
      "") ;;
      *) echo "ACCOUNT: rich or veteran (or unset for the new account)" >&2; exit 2 ;;
    esac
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
