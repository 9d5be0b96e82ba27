// Package files: checking on load, lookup by name, and building the same tree each time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/ui/UI.h"
#include "support/TestDir.h"

using namespace pf;
using namespace pf::ui;

namespace {

const std::string kFixtures = std::string(GAME_SOURCE_DIR) + "/tests/platform/ui/fixtures";

class PackageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director().reset();
        auto& reg = PackageRegistry::instance();
        reg.removeAll();
        reg.clearSearchDirs();
        reg.addSearchDir(kFixtures);
        reg.setDiagnostics([this](const std::string& l) { diag.push_back(l); });
    }
    void TearDown() override {
        PackageRegistry::instance().setDiagnostics(nullptr);
        PackageRegistry::instance().removeAll();
    }
    std::vector<std::string> diag;
};

struct BadCase {
    const char* what;
    const char* text;
    const char* expected;  // the error after "<file>: "
};

TEST_F(PackageTest, InvalidPackagesGiveErrorsNamingFileAndPath) {
    const BadCase cases[] = {
        {"unknown type", R"({"name":"p","components":{"Main":{"children":[
            {"name":"ok","type":"text"},{"name":"btnX","type":"buton"}]}}})",
         "components/Main/btnX: unknown type 'buton'"},
        {"duplicate child", R"({"name":"p","components":{"Main":{"children":[
            {"name":"panel","type":"component","children":[
              {"name":"a","type":"text"},{"name":"a","type":"image"}]}]}}})",
         "components/Main/panel/a: duplicate child name"},
        {"missing component", R"({"name":"p","components":{"Main":{"children":[
            {"name":"btn","type":"button","src":"Nope"}]}}})",
         "components/Main/btn: component 'Nope' names a missing component"},
        {"missing component by address", R"({"name":"p","components":{"Main":{"children":[
            {"name":"btn","type":"button","src":"ui://p/Nope"}]}}})",
         "components/Main/btn: component 'ui://p/Nope' names a missing component"},
        {"missing list item", R"({"name":"p","components":{"Main":{"children":[
            {"name":"list","type":"list","item":"ui://p/Row"}]}}})",
         "components/Main/list: list item 'ui://p/Row' names a missing component"},
        {"child without name",
         R"({"name":"p","components":{"Main":{"children":[{"type":"text"}]}}})",
         "components/Main/[0]: a child needs a \"name\""},
        {"unknown property", R"({"name":"p","components":{"Main":{"children":[
            {"name":"t","type":"text","widht":3}]}}})",
         "components/Main/t: unknown property 'widht' for type 'text'"},
        {"property of another type", R"({"name":"p","components":{"Main":{"children":[
            {"name":"t","type":"text","virtual":true}]}}})",
         "components/Main/t: unknown property 'virtual' for type 'text'"},
        {"wrong value type", R"({"name":"p","components":{"Main":{"children":[
            {"name":"t","type":"text","x":"ten"}]}}})",
         "components/Main/t: 'x' must be a number"},
        {"page condition on missing controller", R"({"name":"p","components":{"Main":{"children":[
            {"name":"t","type":"text","showOn":{"controller":"c9","pages":[1]}}]}}})",
         "components/Main/t: 'showOn' names a missing controller 'c9'"},
        {"missing group", R"({"name":"p","components":{"Main":{"children":[
            {"name":"t","type":"text","group":"g"}]}}})",
         "components/Main/t: 'group' names a missing group 'g'"},
        {"selected page out of range", R"({"name":"p","components":{"Main":{
            "controllers":[{"name":"c1","count":2,"selected":2}]}}})",
         "components/Main/controller c1: 'selected' lies outside the pages"},
        {"negative duration", R"({"name":"p","components":{"Main":{
            "transitions":[{"name":"t0","duration":-1}]}}})",
         "components/Main/transition t0: 'duration' must not be negative"},
        {"component containing itself", R"({"name":"p","components":{
            "A":{"children":[{"name":"b","type":"component","src":"B"}]},
            "B":{"children":[{"name":"a","type":"component","src":"A"}]}}})",
         "components/B/a: component 'A' contains itself"},
        {"leaf using a component", R"({"name":"p","components":{"Row":{},"Main":{"children":[
            {"name":"t","type":"text","src":"Row"}]}}})",
         "components/Main/t: type 'text' cannot use a component ('src')"},
        {"no components", R"({"name":"p"})", "components: a package needs a \"components\" object"},
        // Numbers that become ints: out of range is refused, never cast.
        {"sorting order beyond int", R"({"name":"p","components":{"Main":{"children":[
            {"name":"t","type":"text","sortingOrder":3e9}]}}})",
         "components/Main/t: 'sortingOrder' must lie in -2147483648..2147483647"},
        {"fractional sorting order", R"({"name":"p","components":{"Main":{"children":[
            {"name":"t","type":"text","sortingOrder":1.5}]}}})",
         "components/Main/t: 'sortingOrder' must be a whole number"},
        {"no columns", R"({"name":"p","components":{"Main":{"children":[
            {"name":"l","type":"list","columns":0}]}}})",
         "components/Main/l: 'columns' must lie in 1..10000"},
        {"columns beyond int", R"({"name":"p","components":{"Main":{"children":[
            {"name":"l","type":"list","columns":4294967297}]}}})",
         "components/Main/l: 'columns' must lie in 1..10000"},
        {"frames beyond int", R"({"name":"p","components":{"Main":{"children":[
            {"name":"m","type":"movieclip","frames":1e300}]}}})",
         "components/Main/m: 'frames' must lie in 1..10000"},
        {"frame beyond int", R"({"name":"p","components":{"Main":{"children":[
            {"name":"m","type":"movieclip","frames":5,"frame":4294967296}]}}})",
         "components/Main/m: 'frame' lies outside the clip"},
        {"selected beyond int", R"({"name":"p","components":{"Main":{
            "controllers":[{"name":"c1","count":2,"selected":4294967296}]}}})",
         "components/Main/controller c1: 'selected' lies outside the pages"},
        {"page count of gigabytes", R"({"name":"p","components":{"Main":{
            "controllers":[{"name":"c1","count":200000000}]}}})",
         "components/Main/controller c1: 'count' must lie in 0..10000"},
        {"page condition beyond int", R"({"name":"p","components":{"Main":{
            "controllers":[{"name":"c1","count":2}],"children":[
            {"name":"t","type":"text","showOn":{"controller":"c1","pages":[4294967296]}}]}}})",
         "components/Main/t: 'showOn' pages must be page indexes"},
        {"no name", R"({"components":{}})", "a package needs a \"name\""},
    };
    for (const auto& c : cases) {
        std::string err;
        PackagePtr p = parsePackage(c.text, "res/ui/p.json", err);
        EXPECT_EQ(p, nullptr) << c.what;
        EXPECT_EQ(err, std::string("res/ui/p.json: ") + c.expected) << c.what;
    }
    std::string err;
    EXPECT_EQ(parsePackage("{\"name\": ", "res/ui/p.json", err), nullptr);
    EXPECT_EQ(err.rfind("res/ui/p.json: not valid JSON", 0), 0u) << err;

    // Custom data is read like any JSON data, with the same nesting limit.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    EXPECT_EQ(parsePackage(R"({"name":"p","components":{"Main":{"children":[
        {"name":"t","type":"text","data":)" +
                               deep + "}]}}}",
                           "res/ui/p.json", err),
              nullptr);
    EXPECT_EQ(err, "res/ui/p.json: components/Main/t: 'data': JSON nests too deep");
}

// A child `depth` levels below Main ("components/Main/c/c/...") and its package text.
std::pair<std::string, std::string> nestedChildren(int depth) {
    std::string text = R"({"name":"p","components":{"Main":{)", path = "components/Main";
    for (int i = 0; i < depth; ++i) {
        text += R"("children":[{"name":"c","type":"component",)";
        path += "/c";
    }
    text += R"("x":1)";
    for (int i = 0; i < depth; ++i) text += "}]";
    return {text + "}}}", path};
}

// Components c0..c(n-1), each with `fan` children that use the next one.
std::string usedChain(int n, int fan) {
    std::string text = R"({"name":"p","components":{)";
    for (int i = 0; i < n; ++i) {
        text += "\"c" + std::to_string(i) + "\":{\"children\":[";
        for (int k = 0; i + 1 < n && k < fan; ++k)
            text += std::string(k ? "," : "") + R"({"name":"u)" + std::to_string(k) +
                    R"(","type":"component","src":"c)" + std::to_string(i + 1) + "\"}";
        text += "]}" + std::string(i + 1 < n ? "," : "");
    }
    return text + "}}";
}

// Hostile nesting is refused on load with the path where it goes too deep, before the
// stack or the memory runs out; nesting up to the limit loads and builds whole.
TEST_F(PackageTest, NestingIsCappedOnLoad) {
    std::string err;
    const auto [atLimit, atLimitPath] = nestedChildren(kMaxObjectDepth);
    PackagePtr ok = parsePackage(atLimit, "p.json", err);
    ASSERT_NE(ok, nullptr) << err;
    WidgetPtr w = buildComponent(ok, *ok->component("Main"));
    int levels = 0;
    for (Widget* c = w.get(); c->asCom() && c->asCom()->numChildren(); ++levels)
        c = c->asCom()->getChildAt(0).get();
    EXPECT_EQ(levels, kMaxObjectDepth);
    EXPECT_TRUE(diag.empty());

    for (int depth : {kMaxObjectDepth + 1, 5000}) {
        const auto [text, path] = nestedChildren(depth);
        EXPECT_EQ(parsePackage(text, "p.json", err), nullptr);
        const std::string parent = atLimitPath;  // the node whose children go too deep
        EXPECT_EQ(err, "p.json: " + parent + ": children nest deeper than 32 levels") << depth;
    }

    const std::string deepData = std::string(5000, '[') + std::string(5000, ']');
    EXPECT_EQ(parsePackage(R"({"name":"p","components":{"Main":{"data":)" + deepData + "}}}",
                           "p.json", err),
              nullptr);
    EXPECT_EQ(err, "p.json: components/Main: 'data': JSON nests too deep");

    // Used components add their levels and multiply their widgets.
    ASSERT_NE(parsePackage(usedChain(17, 1), "p.json", err), nullptr) << err;
    EXPECT_EQ(parsePackage(usedChain(18, 1), "p.json", err), nullptr);
    EXPECT_EQ(err, "p.json: components/c0: objects made of it nest deeper than 32 levels");
    EXPECT_EQ(parsePackage(usedChain(20000, 1), "p.json", err), nullptr);
    EXPECT_NE(err.find("objects made of it nest deeper than 32 levels"), std::string::npos) << err;
    EXPECT_EQ(parsePackage(usedChain(12, 10), "p.json", err), nullptr);
    EXPECT_NE(err.find("objects made of it hold more than 100000 widgets"), std::string::npos)
        << err;
    ASSERT_NE(parsePackage(usedChain(4, 10), "p.json", err), nullptr) << err;
}

// Objects of many members read in time linear in their size (the reader once compared
// each member with all before it); a member named twice keeps its place and the later
// value.
TEST_F(PackageTest, WideObjectsReadInLinearTime) {
    std::string members;
    for (int i = 0; i < 200000; ++i)
        members += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    std::string err;
    PackagePtr p = parsePackage(
        R"({"name":"p","components":{"Main":{"data":{)" + members + R"("k5":"again"}}}})", "p.json",
        err);
    ASSERT_NE(p, nullptr) << err;
    const Value& data = p->component("Main")->data;
    EXPECT_EQ(data.get(Value("k199999")).asInt(), 199999);
    EXPECT_EQ(data.get(Value("k5")).asString(), "again");

    std::string comps;
    for (int i = 0; i < 100000; ++i)
        comps += std::string(i ? "," : "") + "\"c" + std::to_string(i) + "\":{}";
    p = parsePackage(R"({"name":"p","components":{)" + comps + "}}", "p.json", err);
    ASSERT_NE(p, nullptr) << err;
    EXPECT_EQ(p->componentOrder.size(), 100000u);
    EXPECT_EQ(p->componentOrder[12345], "c12345");
}

// Every package the game ships passes the checks.
TEST_F(PackageTest, ShippedPackagesLoad) {
    int n = 0;
    for (const auto& f :
         std::filesystem::directory_iterator(std::string(GAME_SOURCE_DIR) + "/res/ui")) {
        if (f.path().extension() != ".json") continue;
        std::string err;
        EXPECT_TRUE(PackageRegistry::instance().addPackageFile(f.path().string(), &err)) << err;
        ++n;
    }
    EXPECT_GT(n, 20);
}

TEST_F(PackageTest, AddByNameThroughSearchDirsAndResolver) {
    auto& reg = PackageRegistry::instance();
    EXPECT_TRUE(reg.addPackage("demo"));
    EXPECT_TRUE(reg.hasPackage("demo"));
    EXPECT_TRUE(reg.addPackage("demo"));  // already added

    std::string err;
    EXPECT_FALSE(reg.addPackage("nothere", &err));
    EXPECT_EQ(err, "UI package 'nothere' not found");
    // Names are file stems: nothing that walks out of the package folders.
    EXPECT_FALSE(reg.addPackage("../ui/fixtures/demo", &err));
    EXPECT_FALSE(reg.addPackage("..", &err));

    // A folder added later comes first (downloaded packages override shipped ones), and
    // the file's own name must match the name asked for.
    const testsupport::TestDir tmp("ui_pkg_");
    const auto& dir = tmp.path();
    std::ofstream(dir / "demo.json") << R"({"name":"demo","components":{"Only":{}}})";
    std::ofstream(dir / "wrong.json") << R"({"name":"other","components":{}})";
    std::ofstream(dir / "bad.json")
        << R"({"name":"bad","components":{"M":{"children":[{"name":"x","type":"nope"}]}}})";
    reg.removeAll();
    reg.addSearchDir(dir.string());
    ASSERT_TRUE(reg.addPackage("demo"));
    EXPECT_NE(reg.getPackage("demo")->component("Only"), nullptr);
    EXPECT_EQ(reg.getPackage("demo")->component("Main"), nullptr);
    EXPECT_FALSE(reg.addPackage("wrong", &err));
    EXPECT_EQ(err, (dir / "wrong.json").string() + ": the package is named 'other', not 'wrong'");
    EXPECT_FALSE(reg.addPackage("bad", &err));
    EXPECT_EQ(err, (dir / "bad.json").string() + ": components/M/x: unknown type 'nope'");
    EXPECT_EQ(reg.lastError(), err);

    // Without search folders the resolver (the program's search paths) is asked for
    // "ui/<name>.json".
    reg.removeAll();
    reg.clearSearchDirs();
    std::string asked;
    reg.setResolver([&](const std::string& rel) -> std::optional<std::string> {
        asked = rel;
        return kFixtures + "/demo.json";
    });
    EXPECT_TRUE(reg.addPackage("demo"));
    EXPECT_EQ(asked, "ui/demo.json");

    // The default resolver: the program's search paths, the first one that has the file.
    reg.removeAll();
    reg.useSearchPaths();
    std::filesystem::create_directories(dir / "dl" / "ui");
    std::filesystem::create_directories(dir / "app" / "ui");
    std::ofstream(dir / "dl" / "ui" / "pk.json")
        << R"({"name":"pk","components":{"Downloaded":{}}})";
    std::ofstream(dir / "app" / "ui" / "pk.json") << R"({"name":"pk","components":{"Shipped":{}}})";
    auto saved = pf::fileUtils().searchPaths();
    pf::fileUtils().setSearchPaths({(dir / "dl").string(), (dir / "app").string()});
    EXPECT_TRUE(reg.addPackage("pk"));
    EXPECT_NE(reg.getPackage("pk")->component("Downloaded"), nullptr);
    pf::fileUtils().setSearchPaths(saved);
}

TEST_F(PackageTest, SamePackageBuildsTheSameTreeEveryTime) {
    auto& reg = PackageRegistry::instance();
    ASSERT_TRUE(reg.addPackage("demo"));
    WidgetPtr a = reg.createObject("demo", "Main");
    WidgetPtr b = reg.createObject("demo", "Main");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(dumpTree(*a, true), dumpTree(*b, true));
    EXPECT_NE(a->asCom()->getChild("btnBag"), b->asCom()->getChild("btnBag"));
    EXPECT_EQ(a->resourceUrl(), "ui://demo/Main");
    EXPECT_EQ(dumpTree(*a->asCom()->getChild("btnBag")),
              "btnBag [button] \"背包\" icon=ui://demo/iconBag c1=0\n"
              "  title [text] \"背包\"\n"
              "  icon [loader] icon=ui://demo/iconBag\n");

    EXPECT_EQ(reg.createObject("demo", "Nope"), nullptr);
    EXPECT_EQ(reg.createObject("nopkg", "Main"), nullptr);
    EXPECT_EQ(reg.createObjectFromUrl("ui://demo/Row")->resourceUrl(), "ui://demo/Row");

    // Objects outlive the removal of their package; new ones cannot be made.
    reg.removePackage("demo");
    EXPECT_EQ(reg.createObject("demo", "Main"), nullptr);
    EXPECT_EQ(a->asCom()->getChild("textName")->text(), "无名");
}

TEST_F(PackageTest, ChildOfAnotherPackageIsBuiltWhenThatPackageIsAdded) {
    const testsupport::TestDir tmp("ui_pkg2_");
    const auto& dir = tmp.path();
    std::ofstream(dir / "outer.json") << R"({"name":"outer","components":{"Main":{"children":[
        {"name":"row","type":"component","src":"ui://demo/Row","x":5,"y":6}]}}})";
    auto& reg = PackageRegistry::instance();
    reg.addSearchDir(dir.string());
    ASSERT_TRUE(reg.addPackage("outer"));

    // Without "demo" the child is an empty component and the problem is reported.
    auto w = reg.createObject("outer", "Main")->asCom();
    ASSERT_NE(w->getChild("row"), nullptr);
    EXPECT_EQ(w->getChild("row")->asCom()->numChildren(), 0);
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_NE(diag[0].find("'row' uses 'ui://demo/Row'"), std::string::npos) << diag[0];

    ASSERT_TRUE(reg.addPackage("demo"));
    w = reg.createObject("outer", "Main")->asCom();
    auto row = w->getChild("row")->asCom();
    EXPECT_EQ(row->resourceUrl(), "ui://demo/Row");
    EXPECT_EQ(row->numChildren(), 2);
    EXPECT_EQ(row->width(), 300);
    EXPECT_EQ(row->x(), 5);
    EXPECT_EQ(row->y(), 6);
    EXPECT_NE(row->getController("c1"), nullptr);
}

}  // namespace
