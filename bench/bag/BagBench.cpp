// The bag's equipment grid: a rebuild (filter, sort, cell count, the cells in view drawn)
// with 200, 500 and 1,000 pieces, and one scroll frame of the virtual grid (the rows that
// come into view drawn). References in the same run: a plain sort of as many keys, and one
// equipment tile filled.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "app/control/gNodeConTrol.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/views/b_bagSence.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

namespace {

constexpr int64_t kFirstId = 100001;

// The sample tables, the stores, the window manager and a UI root, once per process.
void ready() {
    static const bool done = [] {
        pf::fileUtils().setSearchPaths(
            {std::string(GAME_BINARY_DIR) + "/", std::string(GAME_SOURCE_DIR) + "/res/"});
        for (const char* m : {"app.common.cfgDBMgr", "app.common.cfgDBControl", "app.common.cfgMsg"})
            pf::loadModule(m);
        g_cfgMsg->loadAllDb();
        for (const char* m :
             {"app.common.vemo_numData", "app.common.g_scheduleTime", "app.common.WndMgr",
              "app.common.vemo_GButton", "app.control.baseConTrol", "app.gData.init",
              "app.control.iconConTrol", "app.control.getNameConTrol", "app.control.zbContorl",
              "app.control.a_mathConTrol", "app.control.equConTrol", "app.control.gNodeConTrol"})
            pf::loadModule(m);
        g_visibleSize = {710, 1440};
        g_GameDataMgr.rootObj = pf::ui::UIRoot::create(pf::director().getRunningScene());
        pf::ui::PackageRegistry::instance().addPackage("d_node");
        return true;
    }();
    (void)done;
}

// n pieces in the bag, of every quality, level, grade and socket count.
void fillBag(int64_t n) {
    std::mt19937 rng(7);
    Value all = Value::table();
    const int64_t cfg[] = {61000001, 61000002, 61000003, 62000001, 62000002, 63000101, 63000104};
    g_bagMsg->setBagEuqTbMsgAll(Value::table());
    for (int64_t i = 0; i < n; ++i) {
        const int64_t id = kFirstId + i;
        all.set(id, Value::object({{"id", id}, {"cfgID", cfg[rng() % 7]}, {"zbLev", 1 + rng() % 100},
                                   {"yanse", 1 + rng() % 7}, {"pinjie", 1 + rng() % 6},
                                   {"kongNum", 1 + rng() % 3}, {"isNew", rng() % 10 == 0 ? 1 : 0},
                                   {"runeMsg", Value::array({0, 0, 0, 0, 0, 0})}}));
    }
    g_zbMsg->setEuqTbMsgAll(all);
}

std::shared_ptr<b_bagSence> openBag() {
    g_WndMgr->openWnd("b_bagSence");
    return std::dynamic_pointer_cast<b_bagSence>(g_WndMgr->getWnd("b_bagSence"));
}

void BM_bagRebuild(benchmark::State& state) {
    ready();
    fillBag(state.range(0));
    auto bag = openBag();
    for (auto _ : state) bag->setEquList(true);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_bagRebuild)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

// As many (key, id) pairs sorted: the least a sorted rebuild costs.
void BM_referenceKeySort(benchmark::State& state) {
    std::mt19937 rng(7);
    std::vector<std::pair<double, int64_t>> keys(static_cast<size_t>(state.range(0)));
    for (auto& k : keys) k = {static_cast<double>(rng() % 1000), static_cast<int64_t>(rng())};
    for (auto _ : state) {
        auto copy = keys;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_referenceKeySort)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame of scrolling the grid of 1,000 pieces by one row: the row coming into view is
// drawn from the stores.
void BM_gridScrollFrame(benchmark::State& state) {
    ready();
    fillBag(1000);
    auto bag = openBag();
    auto list = std::dynamic_pointer_cast<pf::ui::List>(bag->rootLayout->getChild("euqList"));
    const double row = 136;
    double pos = 0;
    for (auto _ : state) {
        pos = pos + row > list->scrollPane()->contentHeight() - 900 ? 0 : pos + row;
        list->scrollPane()->setPosY(pos);
        pf::director().step(1.0 / 60);
    }
}
BENCHMARK(BM_gridScrollFrame)->Unit(benchmark::kMicrosecond);

// One equipment tile filled: a frame that draws a row of five costs about five of these.
void BM_referenceOneTile(benchmark::State& state) {
    ready();
    fillBag(10);
    auto tile = pf::ui::UIRoot::createObject("d_node", "EquItem")->asCom();
    for (auto _ : state) g_gNodeConTrol->setEuqItem(Value(kFirstId), tile);
}
BENCHMARK(BM_referenceOneTile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
