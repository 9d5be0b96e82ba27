// The load lists: order, a second run renewing every singleton but the frame timers,
// the configuration cache full before the controllers load, skips and stops.
#include <algorithm>
#include <map>
#include <memory>

#include "TestEnv.h"
#include "app/common/Timer.h"
#include "app/common/cfgDBControl.h"
#include "app/common/cfgDBMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/init.h"
#include "app/common/network.h"
#include "app/init/init.h"
#include "platform/module/Module.h"
#include "public/init/init.h"

namespace {

// Stand-ins for the modules of other subsystems: each run makes a new singleton.
struct Singleton {};
std::map<std::string, std::shared_ptr<Singleton>> g_testSingletons;
std::vector<std::string> g_loadOrder;

// Modules the test runs for real: this subsystem's and the frame timers.
bool ownModule(const std::string& name) {
    return name == "app.common.init" || name == "app.common.cfgDBMgr" ||
           name == "app.common.cfgDBControl" || name == "app.common.cfgMsg" ||
           name == "app.common.network" || name == "app.common.Timer";
}

}  // namespace

class LoadOrderTest : public StartupEnv {
  protected:
    void SetUp() override {
        StartupEnv::SetUp();
        pf::Database db;
        const std::string path = pf::fileUtils().resourceRoot() + "src/dbfile/game.db";
        pf::createDirectory(std::filesystem::path(path).parent_path().string());
        ASSERT_TRUE(db.openReadWrite(path, true));
        ASSERT_TRUE(db.execScript(
            "CREATE TABLE role_D (key INTEGER, name TEXT); INSERT INTO role_D VALUES (1, 'a');"
            "CREATE TABLE map_D (key INTEGER); INSERT INTO map_D VALUES (1);"));
        db.close();
        pf::fileUtils().setSearchPaths({"src/"});
        g_loadOrder.clear();
        g_testSingletons.clear();
        std::vector<std::string> names = appInitList();
        names.insert(names.end(), commonInitList().begin(), commonInitList().end());
        for (const auto& name : names) {
            if (name == kLoadAllDbStep || ownModule(name)) continue;
            pf::registerModule(name, [name] {
                g_loadOrder.push_back(name);
                if (name == "app.control.init")
                    cacheTablesAtFirstController = g_cfgMsg ? g_cfgMsg->tableCount() : 0;
                g_testSingletons[name] = std::make_shared<Singleton>();
            });
        }
        cacheTablesAtFirstController = 0;
    }
    void TearDown() override {
        g_closeCfgDb();
        StartupEnv::TearDown();
    }
    static inline size_t cacheTablesAtFirstController = 0;
};

TEST_F(LoadOrderTest, ListsRunInOrderAndASecondRunRenewsEverySingletonButTheTimers) {
    ASSERT_EQ(g_LoadFile("app/init"), pf::LoadResult::Loaded);
    EXPECT_EQ(cacheTablesAtFirstController, 2u);

    // The recorded order: the application list with the common list in its third place.
    std::vector<std::string> expected;
    for (const auto& name : appInitList()) {
        if (name == "app.common.init") {
            for (const auto& c : commonInitList())
                if (!ownModule(c)) expected.push_back(c);
        } else if (name != kLoadAllDbStep && !ownModule(name)) {
            expected.push_back(name);
        }
    }
    EXPECT_EQ(g_loadOrder, expected);

    const auto firstSingletons = g_testSingletons;
    const auto* timer = g_Timer.get();
    ASSERT_TRUE(timer);
    const auto* settings = &g_Cfg;
    const auto* login = &g_GameDataMgr;
    ASSERT_TRUE(g_cfgMsg && g_cfgDBMgr && g_cfgDBControl && g_network);

    ASSERT_EQ(g_LoadFile("app/init"), pf::LoadResult::Loaded);
    EXPECT_EQ(cacheTablesAtFirstController, 2u);
    for (const auto& [name, first] : firstSingletons)
        EXPECT_NE(g_testSingletons[name], first) << name;
    EXPECT_EQ(g_Timer.get(), timer);
    EXPECT_EQ(g_cfgMsg->tableCount(), 2u);
    EXPECT_EQ(&g_Cfg, settings);
    EXPECT_EQ(&g_GameDataMgr, login);
}

TEST_F(LoadOrderTest, OwnSingletonsAreReplacedOnEveryRun) {
    ASSERT_TRUE(runAppInit());
    // Keep the first objects alive so that the second run cannot reuse their addresses.
    std::unique_ptr<cfgMsg> oldCfg = std::move(g_cfgMsg);
    std::unique_ptr<cfgDBControl> oldControl = std::move(g_cfgDBControl);
    std::unique_ptr<network> oldNetwork = std::move(g_network);
    ASSERT_TRUE(runAppInit());
    ASSERT_TRUE(g_cfgMsg && g_cfgDBControl && g_network);
    EXPECT_NE(g_cfgMsg.get(), oldCfg.get());
    EXPECT_NE(g_cfgDBControl.get(), oldControl.get());
    EXPECT_NE(g_network.get(), oldNetwork.get());
    EXPECT_EQ(oldCfg->tableCount(), 2u);
    EXPECT_EQ(g_cfgMsg->tableCount(), 2u);  // read again from the file
}

TEST_F(LoadOrderTest, AMissingModuleIsSkippedAndAFailingOneStopsTheList) {
    std::vector<std::string> ran;
    int reports = 0;
    pf::director().getEventDispatcher().addCustomListener("__G__TRACKBACK__",
                                                          [&](const Value&) { ++reports; });
    pf::registerModule("t.a", [&] { ran.push_back("a"); });
    pf::registerModule("t.fail", [&] {
        ran.push_back("fail");
        throw std::runtime_error("bad module");
    });
    pf::registerModule("t.b", [&] { ran.push_back("b"); });
    pf::registerModule("t.sub", [&] {
        ran.push_back("sub");
        runSubLoadList({"t.a", "t.fail", "t.b"});
    });
    EXPECT_TRUE(runLoadList({"t.a", "t.absent", "t.b"}));
    EXPECT_FALSE(runLoadList({"t.a", "t.fail", "t.b"}));
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "a", "fail"}));
    EXPECT_NE(g_erroStr.find("bad module"), std::string::npos);
    EXPECT_EQ(reports, 1);

    // A failure inside a nested list stops the outer list too, reported once.
    ran.clear();
    EXPECT_FALSE(runLoadList({"t.sub", "t.b"}));
    EXPECT_EQ(ran, (std::vector<std::string>{"sub", "a", "fail"}));
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(runLoadList({"t.a"}));  // nothing left over for the next run
}
