// The hero attribute pipeline on the fully equipped sample hero from a cold cache, every
// hero again after a talent change, and sorting a bag of 500 pieces; each beside a reference
// measured in the same run (configuration lookups, a plain sort of 500 keys).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <tuple>
#include <fstream>
#include <random>
#include <sstream>

#include "GameEndpoint.h"
#include "app/common/cfgMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/headMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/gData/tbMsg/shenqiMsg.h"
#include "app/gData/tbMsg/tianfuMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"

namespace {
constexpr int64_t kHeroes[] = {90000001, 90000002, 90000003};

// A scenario list keyed by its records' ids, as the decoder gives it.
Value byId(const Value& list) {
    Value out = Value::table();
    for (int64_t i = 1; i <= list.len(); ++i) out.set(list.get({Value(i), Value("id")}), list.get(i));
    return out;
}

Value sampleAnswer(const Value& scenario, const std::string& request, int64_t nType = -1) {
    const Value rules = scenario.get("rules");
    for (int64_t i = 1; i <= rules.len(); ++i) {
        const Value rule = rules.get(i);
        if (rule.get("message").asString() != request) continue;
        if (nType >= 0 && rule.get("nType").asInt(-1) != nType) continue;
        return rule.get({Value("answers"), Value(1), Value("record")});
    }
    return Value();
}

// The sample tables and the sample account in the stores, once per process.
void sampleAccount() {
    static const bool ready = [] {
        pf::fileUtils().setSearchPaths({std::string(GAME_BINARY_DIR) + "/"});
        for (const char* m : {"app.common.cfgDBMgr", "app.common.cfgDBControl", "app.common.cfgMsg"})
            pf::loadModule(m);
        g_cfgMsg->loadAllDb();
        for (const char* m : {"app.control.baseConTrol", "app.gData.init", "app.control.iconConTrol",
                              "app.control.getNameConTrol", "app.control.zbContorl",
                              "app.control.a_mathConTrol"})
            pf::loadModule(m);
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tools/devserver/sample/scenario.json");
        std::stringstream ss;
        ss << in.rdbuf();
        const Value sc = devserver::jsonTextToValue(ss.str());
        const Value init = sampleAnswer(sc, "request_getInitMsg");
        g_baseMsg->setOther(byId(init.get("thOtherMsg")));
        g_baseMsg->setTbInteger(byId(init.get("tbInteger")));
        for (const Value& r : byId(init.get("tbResValue")).tbl()->keys())
            g_baseMsg->setResOfID(r, byId(init.get("tbResValue")).get({r, Value("number")}));
        g_zbMsg->setEuqTbMsgAll(byId(sampleAnswer(sc, "request_getEquMsg").get("tbEquInfo")));
        g_heroMsg->setAllHeroInfoTbMsg(byId(sampleAnswer(sc, "request_getHeroMsg").get("heroInfo")));
        g_headMsg->setAllheadMsg(byId(sampleAnswer(sc, "request_headShop").get("headInfo")));
        g_petMsg->setPetTbMsgAll(byId(sampleAnswer(sc, "request_petMsg", 0).get("tbPetInfo")));
        const Value tf = sampleAnswer(sc, "request_getTianfuMsg");
        g_tianfuMsg->setTianfuTbMsgAll(byId(tf.get("tianfuInfo")));
        g_tianfuMsg->setQinglianTbMsg(tf.get("qinglianInfo"));
        g_shenqiMsg->setAllshenqi(byId(sampleAnswer(sc, "request_shenqiInfo").get("shenqiInfo")));
        g_petMsg->initPetQBContorlAll();
        return true;
    }();
    (void)ready;
}

// One fully equipped hero computed from a dropped cache.
void BM_pipelineOneHeroColdCache(benchmark::State& state) {
    sampleAccount();
    for (auto _ : state) {
        g_heroMsg->reloadRoleByNil(kHeroes[0]);
        benchmark::DoNotOptimize(g_heroMsg->getAttValue(kHeroes[0], 4));
    }
}
BENCHMARK(BM_pipelineOneHeroColdCache)->Unit(benchmark::kMicrosecond);

// A talent answer drops every hero; each is computed again when next read.
void BM_recomputeEveryHeroAfterTalentChange(benchmark::State& state) {
    sampleAccount();
    int64_t lev = 1;
    for (auto _ : state) {
        lev = 3 - lev;
        g_tianfuMsg->setTianfuTbMsg(Value::object({{"id", 21}, {"cfgID", 21}, {"lev", lev}}));
        g_heroMsg->reloadRoleAll();
        for (int64_t h : kHeroes) benchmark::DoNotOptimize(g_heroMsg->getAttValue(h, 4));
    }
    state.counters["heroes"] = 3;
}
BENCHMARK(BM_recomputeEveryHeroAfterTalentChange)->Unit(benchmark::kMicrosecond);

// Reference: 100 configuration rows looked up by number (the pipeline reads a few dozen).
void BM_reference100CfgLookups(benchmark::State& state) {
    sampleAccount();
    for (auto _ : state)
        for (int i = 0; i < 100; ++i)
            benchmark::DoNotOptimize(getCfgMsg("rune_D", Value(81000001 + i % 5)));
}
BENCHMARK(BM_reference100CfgLookups)->Unit(benchmark::kMicrosecond);

// A full bag of 500 pieces of every kind, slot and quality, sorted by the first order.
std::vector<int64_t> fullBag() {
    static const std::vector<int64_t> ids = [] {
        std::mt19937 rng(7);
        const int64_t cfgs[] = {61000001, 61000002, 61000003, 61000004, 61000005, 61000006,
                                62000001, 62000002, 62000005, 63000101, 63000102, 63000106};
        std::vector<int64_t> out;
        for (int64_t id = 5001; id < 5501; ++id) {
            g_zbMsg->setEuqTbMsg(Value::object({{"id", id}, {"cfgID", cfgs[rng() % 12]},
                                                {"yanse", int64_t(rng() % 8)}, {"zbLev", int64_t(rng() % 40)},
                                                {"pinjie", int64_t(rng() % 4)}, {"kongNum", int64_t(rng() % 3)},
                                                {"isNew", int64_t(rng() % 10 == 0)}}));
            out.push_back(id);
        }
        return out;
    }();
    return ids;
}

void BM_sortBag500(benchmark::State& state) {
    sampleAccount();
    const std::vector<int64_t> bag = fullBag();
    for (auto _ : state) {
        std::vector<int64_t> ids = bag;
        benchmark::DoNotOptimize(g_zbMsg->sortEuqMsg1(ids).data());
    }
}
BENCHMARK(BM_sortBag500)->Unit(benchmark::kMicrosecond);

// Reference: the same 500 ids by plain integer keys of the same steps.
void BM_reference500KeySort(benchmark::State& state) {
    std::mt19937 rng(7);
    struct Key {
        int64_t n, q, l, g, k, id;
    };
    std::vector<Key> keys;
    for (int64_t id = 0; id < 500; ++id)
        keys.push_back({int64_t(rng() % 10 == 0), int64_t(rng() % 8), int64_t(rng() % 40),
                        int64_t(rng() % 4), int64_t(rng() % 3), id});
    for (auto _ : state) {
        auto copy = keys;
        std::sort(copy.begin(), copy.end(), [](const Key& a, const Key& b) {
            return std::tie(b.n, b.q, b.l, b.g, b.k, b.id) < std::tie(a.n, a.q, a.l, a.g, a.k, a.id);
        });
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_reference500KeySort)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
