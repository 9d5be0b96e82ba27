// The layout check over every component of every UI package, at the design size, with
// each page of each of the component's own controllers (one controller at a time, the
// others at their package default). One test per package (they run side by side); each
// prints one line per finding and fails on any.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

#include "app/common/WndMgr.h"
#include "platform/engine/Director.h"
#include "platform/ui/UI.h"
#include "support/LayoutCheck.h"

#ifdef GAME_HAVE_DESKTOP

namespace {

namespace fs = std::filesystem;
using testsupport::layout::Finding;

// Every package of res/ui, by name, sorted.
std::vector<std::string> packageNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(std::string(GAME_SOURCE_DIR) + "/res/ui"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PackageLayout : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        pf::director().reset();
        auto& reg = pf::ui::PackageRegistry::instance();
        reg.removeAll();
        reg.clearSearchDirs();
        reg.addSearchDir(std::string(GAME_SOURCE_DIR) + "/res/ui");
        // Every package is loaded: a component may show another package's items.
        packages = packageNames();
        for (const auto& p : packages) ASSERT_TRUE(reg.addPackage(p)) << reg.lastError();
        root = pf::ui::UIRoot::create();
    }
    void TearDown() override {
        root.reset();
        pf::director().reset();
        pf::ui::PackageRegistry::instance().removeAll();
    }
    std::vector<std::string> packages;
    pf::ui::UIRootPtr root;
};

// The kind of a finding, for the counts: its text up to the first number or quote.
std::string kindOf(const Finding& f) {
    const std::string& w = f.what;
    for (const char* k : {"drawn under", "needs", "off the screen", "overlaps", "contrast",
                          "a tap at its centre", "backdrop is see-through", "see-through part"})
        if (w.find(k) != std::string::npos) return k;
    return w;
}

TEST_P(PackageLayout, EveryComponentOnEveryPageOfItsControllers) {
    std::vector<Finding> all;
    int states = 0;
    {
        const std::string& name = GetParam();
        auto pkg = pf::ui::PackageRegistry::instance().getPackage(name);
        ASSERT_TRUE(pkg);
        for (const auto& comp : pkg->componentOrder) {
            auto obj = pf::ui::UIRoot::createObject(name, comp);
            ASSERT_TRUE(obj) << name << "/" << comp;
            obj->setName(comp);
            root->addChild(obj);
            // A panel anchored at its centre is placed on the screen's centre, as it is shown.
            const auto box = testsupport::layout::detail::boxOf(*obj);
            if (box.x < 0 || box.y < 0 || box.right() > 710 || box.bottom() > 1440)
                obj->setPosition(obj->x() + 355 - (box.x + box.w / 2), obj->y() + 720 - (box.y + box.h / 2));
            auto* c = dynamic_cast<pf::ui::Component*>(obj.get());
            auto check = [&](const std::string& state) {
                ++states;
                testsupport::layout::Options o;
                o.package = name;
                o.component = comp;
                o.state = state;
                o.allButtons = true;
                for (auto& f : testsupport::layout::checkLayout(obj, o)) all.push_back(std::move(f));
            };
            check("");
            if (c)
                for (const auto& ctl : c->controllers()) {
                    const int start = ctl->selectedIndex();
                    for (int i = 0; i < ctl->pageCount(); ++i) {
                        if (i == start) continue;
                        ctl->setSelectedIndex(i);
                        check(ctl->name() + "=" + std::to_string(i));
                    }
                    ctl->setSelectedIndex(start);
                }
            obj->dispose();
        }
    }
    std::map<std::string, int> kinds;
    for (const auto& f : all) {
        std::cout << f.line() << "\n";
        ++kinds[kindOf(f)];
    }
    for (const auto& [k, n] : kinds) std::cout << "  " << n << " x " << k << "\n";
    std::cout << states << " states checked\n";
    EXPECT_TRUE(all.empty()) << all.size() << " layout findings";
}

INSTANTIATE_TEST_SUITE_P(Packages, PackageLayout, ::testing::ValuesIn(packageNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                             std::string n = p.param;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace

#endif
