// The mail list with 1,000 mails and the shop list with every shop_D row: a rebuild (the
// mail sort or the shop's walk of its rows, the row count, the rows in view drawn). Reference in the same run: a plain sort of as many
// keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "app/gData/tbMsg/mailMsg.h"
#include "app/gData/tbMsg/shopMsg.h"
#include "app/views/b_mail.h"
#include "app/views/b_shop.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

namespace {

void ready() {
    // The static initializer runs the whole setup once, however often the library calls a
    // benchmark function to settle its iteration count.
    static const bool done = [] {
        pf::fileUtils().setSearchPaths(
            {std::string(GAME_BINARY_DIR) + "/", std::string(GAME_SOURCE_DIR) + "/res/"});
        for (const char* m : {"app.common.cfgDBMgr", "app.common.cfgDBControl", "app.common.cfgMsg"})
            pf::loadModule(m);
        // Configuration is loaded before the second group of modules and before the window
        // packages are added; keep this order when adding a module.
        g_cfgMsg->loadAllDb();
        for (const char* m : {"app.common.vemo_numData", "app.common.g_scheduleTime", "app.common.WndMgr",
                              "app.common.vemo_GButton", "app.control.baseConTrol", "app.gData.init",
                              "app.control.iconConTrol", "app.control.getNameConTrol", "app.control.zbContorl",
                              "app.control.a_mathConTrol", "app.control.equConTrol", "app.control.gNodeConTrol"})
            pf::loadModule(m);
        g_visibleSize = {710, 1440};
        // The root object is created on the running scene before either benchmark opens its
        // window.
        g_GameDataMgr.rootObj = pf::ui::UIRoot::create(pf::director().getRunningScene());
        for (const char* p : {"d_node", "b_mail", "b_shop"}) pf::ui::PackageRegistry::instance().addPackage(p);
        return true;
    }();
    (void)done;
}

void fillMail(int64_t n) {
    // The fixed seed gives the same mails in every run. The fields are drawn in the order written,
    // since braced lists are evaluated left to right, so reordering them changes the data.
    std::mt19937 rng(7);
    // A new mailMsg replaces the old one, so mails don't pile up when the benchmark function is
    // called again.
    g_mailMsg = std::make_unique<mailMsg>();
    g_mailMsg->init = true;
    for (int64_t i = 1; i <= n; ++i)
        g_mailMsg->setTbMailMsg(Value::object({{"id", static_cast<int64_t>(rng() % 1000000)},
                                               {"cfgID", 1 + static_cast<int64_t>(rng() % 5)},
                                               {"nTime", 1766000000 + static_cast<int64_t>(rng() % 800000)},
                                               {"goodsID", 11000001},
                                               {"status", static_cast<int64_t>(rng() % 2)}}));
}

void BM_mailListRebuild(benchmark::State& state) {
    ready();
    fillMail(state.range(0));
    // The mails are in place before the window opens, and the opening itself isn't timed. The loop
    // measures reloadWnd alone.
    g_WndMgr->openWnd("b_mail");
    auto mail = std::dynamic_pointer_cast<b_mail>(g_WndMgr->getWnd("b_mail"));
    for (auto _ : state) mail->reloadWnd();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_mailListRebuild)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_shopListRebuild(benchmark::State& state) {
    ready();
    g_ShopMsg = std::make_unique<ShopMsg>();
    g_WndMgr->showWnd("b_shop");
    auto shop = std::dynamic_pointer_cast<b_shop>(g_WndMgr->getWnd("b_shop"));
    // The cast gives null when the window is missing or of another type. The benchmark is then
    // marked as failed instead of calling through a null pointer.
    if (!shop) {
        state.SkipWithError("the shop does not open");
        return;
    }
    // The list is built afresh each time (its first build walks every shop_D row).
    for (auto _ : state) {
        // Replacing the message object discards any list it holds, so each iteration pays for the
        // first build as well as for setShopList.
        g_ShopMsg = std::make_unique<ShopMsg>();
        shop->setShopList();
    }
    // The size is read from the object of the last iteration and taken as the row count of every
    // iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g_ShopMsg->getShopListMsg().size()));
}
BENCHMARK(BM_shopListRebuild)->Unit(benchmark::kMicrosecond);

// As many (status, id) keys sorted: the least a sorted rebuild costs.
void BM_referenceKeySort(benchmark::State& state) {
    std::mt19937 rng(7);
    std::vector<std::pair<int64_t, int64_t>> keys(static_cast<size_t>(state.range(0)));
    // The id is negated so that an ascending sort puts status 0 first and larger ids first within
    // a status: (0, -900), (0, -5), (1, -700).
    for (auto& k : keys) k = {static_cast<int64_t>(rng() % 2), -static_cast<int64_t>(rng() % 1000000)};
    for (auto _ : state) {
        // Sorting works on a copy, because from the second iteration on the keys would already be
        // in order. The copy is part of the measured time.
        auto copy = keys;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_referenceKeySort)->Arg(12)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main; the benchmarks have registered themselves during static initialization by then.
BENCHMARK_MAIN();
