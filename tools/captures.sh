#!/usr/bin/env bash
# Draws every picture of docs/ from the code as it stands, offscreen, with the test
# programs of a build (default build/; ./dev.sh captures builds it first):
#   tools/captures.sh [BUILD_DIR]           writes them into docs/
#   tools/captures.sh --check [BUILD_DIR]   draws them into a temporary folder and compares
#                                           each with docs/ (tools/pngdiff); fails on any
#                                           picture that no longer matches or is not made
set -euo pipefail
cd "$(dirname "$0")/.."
mode=write
if [[ ${1:-} == --check ]]; then mode=check; shift; fi
build=$(cd "${1:-build}" && pwd)
if [[ $mode == check ]]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
else
  out=$(pwd)/docs
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
log=$(mktemp)
failed=0

# run NAME... -- ENV=VALUE... PROGRAM FILTER : one test program's captures.
run() {
  local names=()
  while [[ $1 != -- ]]; do names+=("$1"); shift; done
  shift
  local envs=()
  while [[ $1 == *=* ]]; do envs+=("$1"); shift; done
  local program=$build/$1 filter=$2
  if [[ ! -x $program ]]; then
    echo "captures: $program is not built"; failed=1; return
  fi
  if ! (cd "$(dirname "$program")" && env "${envs[@]}" "$program" --gtest_filter="$filter" >"$log" 2>&1); then
    echo "captures: $1 --gtest_filter=$filter failed:"; tail -20 "$log"; failed=1
  fi
  for n in "${names[@]}"; do
    [[ -s $out/$n ]] || { echo "captures: $n was not drawn"; failed=1; }
  done
}

run login.png -- LOGIN_PNG="$out/login.png" tests/integration/test_integration 'DocsCapture.TheLoginScreen'
run hub.png tutorial.png -- HUB_PNG="$out/hub.png" TUTORIAL_PNG="$out/tutorial.png" \
  tests/integration/test_integration 'DocsCapture.TheHubUnderTheTutorialsFirstStepAndWithout'
run worldmap-run.png -- WORLDMAP_RUN_PNG="$out/worldmap-run.png" \
  tests/integration/test_integration 'DocsCapture.TheRunScreenAfterItsFirstLord'
run battle.png -- BATTLE_PNG="$out/battle.png" tests/app/views/bat/test_app_views_bat 'BatCapture.*'
run furnace.png -- FURNACE_PNG="$out/furnace.png" tests/integration/test_integration 'CraftFurnace.*'
run islands.png -- ISLANDS_PNG="$out/islands.png" tests/integration/test_integration 'IslandRoad.*'
run explore.png -- EXPLORE_PNG="$out/explore.png" tests/integration/test_integration 'ExploreRoad.*'
run hero.png -- HERO_PNG="$out/hero.png" tests/app/views/hero/test_app_views_hero '*CapturesOffscreen*'
run daily-B_RenwuSence.png daily-heroList.png daily-B_mainRenwuSence.png daily-B_yueliSence.png \
  daily-b_farmSence.png -- DAILY_PNG_DIR="$out" tests/app/views/daily/test_app_views_daily 'DailyHub.*'
run run-overlays.png -- RUN_OVERLAYS_PNG="$out/run-overlays.png" tests/integration/test_integration \
  'RunOverlays.AnOpenedEventCollapsesIntoTheRealm'
run pets.png -- PETS_PNG="$out/pets.png" tests/app/views/pets/test_app_views_pets 'PetCapture.*'
run idle.png -- IDLE_PNG="$out/idle.png" tests/app/views/idle/test_app_views_idle 'IdleCapture.*'
run equipment-card.png -- CAPTURE_DIR="$out" tests/app/control/tiles/test_app_control_tiles 'EquTiles.CardOfASampleItemCapturesOffscreen'
run bag.png -- CAPTURE_DIR="$out" tests/app/views/bag/test_app_views_bag 'BagScreen.BottomBarTabOfTheHubOpensTheBag'
run shop.png mail.png -- SHOP_PNG_DIR="$out" tests/app/views/shop/test_app_views_shop 'ShopCapture.*'
run trial.png -- TRIAL_PNG="$out/trial.png" tests/app/views/trial/test_app_views_trial 'TrialCapture.*'
run arena.png pk-battle.png -- ARENA_PNG="$out/arena.png" PKBATTLE_PNG="$out/pk-battle.png" \
  tests/app/views/arena/test_app_views_arena 'ArenaCapture.*'
run rank.png settings.png -- ACCOUNT_PNG_DIR="$out" tests/app/views/account/test_app_views_account 'AccountCapture.*'
rm -f "$log"

# Every picture of docs/ has a command above.
for f in docs/*.png; do
  [[ -e $out/$(basename "$f") ]] || { echo "captures: nothing draws $f"; failed=1; }
done
if [[ $mode == check ]]; then
  for f in "$out"/*.png; do
    n=$(basename "$f")
    [[ -e docs/$n ]] || { echo "captures: docs/$n is missing (tools/captures.sh makes it)"; failed=1; continue; }
    "$build/tools/pngdiff/pngdiff" "docs/$n" "$f" || failed=1
  done
  ((failed == 0)) && echo "captures: every picture of docs/ matches what the code draws"
  ((failed == 0)) || echo "captures: renew them with ./dev.sh captures"
fi
exit $failed
