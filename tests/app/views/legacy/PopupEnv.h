// Fixture of the older popups over the UI root: the shop fixture (sample account on the
// loopback sample server, clock on 2025-12-27 20:00) with sample stores installed behind
// the interfaces of legacyStores.h that the running game leaves empty.
#pragma once

#include <map>

#include "app/gData/tbMsg/legacyStores.h"
#include "app/views/shop/ShopEnv.h"
#include "support/Tap.h"

// Sample stores: plain tables a test fills.
struct FakeBaozang : baozangSource {
    Value records = Value::table();
    Value getbaozangMsg(const Value& id) const override { return id.isNil() ? records : records.get(id); }
};
struct FakeExploreHeroes : exploreHeroSource {
    std::map<int64_t, Value> heroes;
    Value getHeroMsg(int64_t id) const override {
        auto it = heroes.find(id);
        return it == heroes.end() ? Value() : it->second;
    }
};
struct FakeActivity : activitySource {
    Value record;
    int64_t status = 0;
    Value getTbHDMsg() const override { return record; }
    int64_t hubStatus() const override { return status; }
};

class PopupEnv : public ShopEnv {
  protected:
    void SetUp() override {
        ShopEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(addShipped("a_mainSence"));
        for (const char* m : {"app.views.panle.ComponentShaoDang", "app.views.panle.b_selectbag",
                              "app.views.panle.b_mainRW", "app.views.panle.b_story"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
    }
    void TearDown() override {
        g_baozangMsg.reset();
        g_exploreHeroMsg.reset();
        g_HDMsg.reset();
        g_junxuMsg.reset();
        g_equMsg.reset();
        g_mainRWMsg.reset();
        ShopEnv::TearDown();
    }
};
