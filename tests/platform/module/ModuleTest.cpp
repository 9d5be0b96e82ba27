/*
 * Checks that loading a module runs its registered loader every time, while requiring a loaded one
 * does not, and how a list load treats unknown names and throwing loaders. Registrations and hooks
 * are shared by the whole program, so each test begins with clearModules.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/module/Module.h"

namespace {
// Never reset, so the test compares them with values taken just before the second load.
int g_made = 0, g_dropped = 0;
struct Thing {
    Thing() { ++g_made; }
    ~Thing() { ++g_dropped; }
    int n = 0;
};
std::unique_ptr<Thing> g_thing;
}  // namespace

TEST(ModuleLoad, EveryLoadMakesANewSingleton) {
    pf::clearModules();
    // The new Thing is built before the assignment destroys the old one, so a second load raises
    // both counters by one.
    pf::registerModule("app.test.Thing", [] { g_thing = std::make_unique<Thing>(); });
    ASSERT_EQ(pf::loadModule("app.test.Thing"), pf::LoadResult::Loaded);
    g_thing->n = 7;
    const int made = g_made, dropped = g_dropped;
    ASSERT_EQ(pf::loadModule("app.test.Thing"), pf::LoadResult::Loaded);
    EXPECT_EQ(g_made, made + 1) << "the loader runs again";
    EXPECT_EQ(g_dropped, dropped + 1) << "the earlier singleton is replaced";
    EXPECT_EQ(g_thing->n, 0);
    // requireModule does not load again
    g_thing->n = 3;
    EXPECT_EQ(pf::requireModule("app.test.Thing"), pf::LoadResult::Loaded);
    EXPECT_EQ(g_thing->n, 3);
    EXPECT_EQ(g_made, made + 1);
}

TEST(ModuleLoad, AThrowingLoaderStopsTheListAndReachesTheHook) {
    pf::clearModules();
    std::vector<std::string> order, errors, missing;
    pf::setModuleErrorHook([&](const std::string& m, const std::string& w) { errors.push_back(m + ":" + w); });
    pf::setModuleMissingHook([&](const std::string& m) { missing.push_back(m); });
    pf::registerModule("a", [&] { order.push_back("a"); });
    pf::registerModule("b", [&] { throw std::runtime_error("boom"); });
    pf::registerModule("c", [&] { order.push_back("c"); });
    // "a" loads and is counted, "x" is reported missing and skipped, and "b" throws, which ends
    // the list before "c".
    EXPECT_EQ(pf::loadModuleList({"a", "x", "b", "c"}), 1u);
    EXPECT_EQ(order, std::vector<std::string>{"a"});
    EXPECT_EQ(errors, std::vector<std::string>{"b:boom"});
    EXPECT_EQ(missing, std::vector<std::string>{"x"});
    // The hooks refer to local vectors and must be gone before those are destroyed.
    pf::setModuleErrorHook(nullptr);
    pf::setModuleMissingHook(nullptr);
}
