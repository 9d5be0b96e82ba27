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

// The path starts from the GAME_SOURCE_DIR macro, not from the working directory, so the fixtures
// do not depend on where the test program is started.
const std::string kFixtures = std::string(GAME_SOURCE_DIR) + "/tests/platform/ui/fixtures";

// The package registry is one shared instance, so its packages, folders and callbacks carry over
// from test to test. SetUp empties it and leaves the fixture folder as the only search folder.
class PackageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director().reset();
        auto& reg = PackageRegistry::instance();
        // Packages and search folders are cleared by separate calls; a test that needs both gone
        // has to make both.
        reg.removeAll();
        reg.clearSearchDirs();
        reg.addSearchDir(kFixtures);
        // The callback holds the fixture object itself, which gtest destroys after each test, so
        // TearDown has to take it out again.
        reg.setDiagnostics([this](const std::string& l) { diag.push_back(l); });
    }
    void TearDown() override {
        // Unhooked before the packages are removed, so nothing reported from here on can reach
        // diag.
        PackageRegistry::instance().setDiagnostics(nullptr);
        PackageRegistry::instance().removeAll();
    }
    // Problems reported while objects are built, in the order they arrive; parse errors are read
    // from the err strings instead.
    std::vector<std::string> diag;
};

// One package text with a single defect. The label in what is printed when a check fails, because
// the loop would otherwise not show which row it was on.
struct BadCase {
    const char* what;
    const char* text;
    const char* expected;  // the error after "<file>: "
};

TEST_F(PackageTest, InvalidPackagesGiveErrorsNamingFileAndPath) {
    // The expected text gives the path down to the defect, then the reason. Nested children extend
    // the path (panel/a), and a child without a name is shown by its index, [0]. Pages count from
    // 0, so with count 2 the valid ones are 0 and 1 and selected 2 is refused. In the cycle, A
    // uses B and B uses A, and the error is placed at B/a, the reference that closes the loop.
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
        {"no name", R"({"components":{}})", "a package needs a \"name\""},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a message left by one case cannot satisfy the next.
        std::string err;
        // The JSON is handed over as text; the path argument is what the messages begin with.
        PackagePtr p = parsePackage(c.text, "res/ui/p.json", err);
        EXPECT_EQ(p, nullptr) << c.what;
        EXPECT_EQ(err, std::string("res/ui/p.json: ") + c.expected) << c.what;
    }
    std::string err;
    // Text that breaks off in the middle is a syntax error, so the message has no component path,
    // unlike those in the table.
    EXPECT_EQ(parsePackage("{\"name\": ", "res/ui/p.json", err), nullptr);
    // rfind with position 0 tests for a prefix. The parser's own detail may follow it and is left
    // open.
    EXPECT_EQ(err.rfind("res/ui/p.json: not valid JSON", 0), 0u) << err;

    // Custom data is read like any JSON data, with the same nesting limit.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // The 300 opening brackets are matched by 300 closing ones, so the text is well formed and
    // depth alone makes it fail.
    EXPECT_EQ(parsePackage(R"({"name":"p","components":{"Main":{"children":[
        {"name":"t","type":"text","data":)" + deep + "}]}}}",
                           "res/ui/p.json", err),
              nullptr);
    // The nesting error is tied to the child and the property that hold the value, not just to the
    // file.
    EXPECT_EQ(err, "res/ui/p.json: components/Main/t: 'data': JSON nests too deep");
}

TEST_F(PackageTest, AddByNameThroughSearchDirsAndResolver) {
    auto& reg = PackageRegistry::instance();
    EXPECT_TRUE(reg.addPackage("demo"));
    EXPECT_TRUE(reg.hasPackage("demo"));
    // Adding a package that is already there counts as success, so callers need not ask hasPackage
    // first.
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
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before addPackage reads it.
    std::ofstream(dir / "demo.json") << R"({"name":"demo","components":{"Only":{}}})";
    std::ofstream(dir / "wrong.json") << R"({"name":"other","components":{}})";
    std::ofstream(dir / "bad.json")
        << R"({"name":"bad","components":{"M":{"children":[{"name":"x","type":"nope"}]}}})";
    // With demo still registered, the next addPackage could succeed as already added without
    // looking into the new folder.
    reg.removeAll();
    reg.addSearchDir(dir.string());
    ASSERT_TRUE(reg.addPackage("demo"));
    // The two demo files share a name but not their components, so finding Only and not Main shows
    // which file was read.
    EXPECT_NE(reg.getPackage("demo")->component("Only"), nullptr);
    EXPECT_EQ(reg.getPackage("demo")->component("Main"), nullptr);
    EXPECT_FALSE(reg.addPackage("wrong", &err));
    EXPECT_EQ(err, (dir / "wrong.json").string() + ": the package is named 'other', not 'wrong'");
    EXPECT_FALSE(reg.addPackage("bad", &err));
    EXPECT_EQ(err, (dir / "bad.json").string() + ": components/M/x: unknown type 'nope'");
    // The registry also keeps the message of the last failure, for callers that pass no error
    // string.
    EXPECT_EQ(reg.lastError(), err);

    // Without search folders the resolver (the program's search paths) is asked for
    // "ui/<name>.json".
    reg.removeAll();
    // With a folder still listed, demo could be found there and the resolver would not be asked.
    reg.clearSearchDirs();
    std::string asked;
    // The lambda refers to the local asked, so it must not be called after this test;
    // useSearchPaths below puts the default resolver in its place.
    reg.setResolver([&](const std::string& rel) -> std::optional<std::string> {
        asked = rel;
        return kFixtures + "/demo.json";
    });
    EXPECT_TRUE(reg.addPackage("demo"));
    EXPECT_EQ(asked, "ui/demo.json");

    // The default resolver: the program's search paths, the first one that has the file.
    reg.removeAll();
    reg.useSearchPaths();
    // Both folders get a pk.json with a different component inside, so the component found tells
    // which search path won.
    std::filesystem::create_directories(dir / "dl" / "ui");
    std::filesystem::create_directories(dir / "app" / "ui");
    std::ofstream(dir / "dl" / "ui" / "pk.json")
        << R"({"name":"pk","components":{"Downloaded":{}}})";
    std::ofstream(dir / "app" / "ui" / "pk.json") << R"({"name":"pk","components":{"Shipped":{}}})";
    // The search paths belong to the whole program. auto takes a copy here, so the old list is
    // still intact when it is put back at the end.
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
    // The second argument includes hidden widgets, so differences in parts that are not showing
    // would be found too.
    EXPECT_EQ(dumpTree(*a, true), dumpTree(*b, true));
    // Equal dumps could also come from shared children; this shows that each tree has its own.
    EXPECT_NE(a->asCom()->getChild("btnBag"), b->asCom()->getChild("btnBag"));
    EXPECT_EQ(a->resourceUrl(), "ui://demo/Main");
    // Two spaces of indent mark one level. The button's title and icon appear twice, on its own
    // line and in the children that display them.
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
    // The text is read from the tree built earlier, which no longer needs the package it came
    // from.
    EXPECT_EQ(a->asCom()->getChild("textName")->text(), "无名");
}

// A missing component in the same package fails the parse, but a reference into another package is
// looked up only when the object is built. Packages can therefore be added in either order.
TEST_F(PackageTest, ChildOfAnotherPackageIsBuiltWhenThatPackageIsAdded) {
    const testsupport::TestDir tmp("ui_pkg2_");
    const auto& dir = tmp.path();
    std::ofstream(dir / "outer.json") << R"({"name":"outer","components":{"Main":{"children":[
        {"name":"row","type":"component","src":"ui://demo/Row","x":5,"y":6}]}}})";
    auto& reg = PackageRegistry::instance();
    // The fixture folder stays in the list, so demo can still be found later in the test.
    reg.addSearchDir(dir.string());
    ASSERT_TRUE(reg.addPackage("outer"));

    // Without "demo" the child is an empty component and the problem is reported.
    auto w = reg.createObject("outer", "Main")->asCom();
    ASSERT_NE(w->getChild("row"), nullptr);
    EXPECT_EQ(w->getChild("row")->asCom()->numChildren(), 0);
    // An ASSERT, because the next line reads diag[0] and must not run on an empty list.
    ASSERT_EQ(diag.size(), 1u);
    EXPECT_NE(diag[0].find("'row' uses 'ui://demo/Row'"), std::string::npos) << diag[0];

    ASSERT_TRUE(reg.addPackage("demo"));
    // A new object is built, since the lookup happens at creation; nothing here expects the
    // earlier tree to fill in.
    w = reg.createObject("outer", "Main")->asCom();
    auto row = w->getChild("row")->asCom();
    EXPECT_EQ(row->resourceUrl(), "ui://demo/Row");
    // The two children and the width of 300 come from Row in demo, while x and y come from the
    // child entry in outer.
    EXPECT_EQ(row->numChildren(), 2);
    EXPECT_EQ(row->width(), 300);
    EXPECT_EQ(row->x(), 5);
    EXPECT_EQ(row->y(), 6);
    EXPECT_NE(row->getController("c1"), nullptr);
}

}  // namespace
