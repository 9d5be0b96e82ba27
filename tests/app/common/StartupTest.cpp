// Start-up: app-version check and wipe, version texts, device id, search paths, g_LoadFile.
#include <optional>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "app/common/WndMgr.h"
#include "app/common/WndProc.h"
#include "platform/module/Module.h"

namespace {

// The host activity answers getAppVersionCode with `code`, or the call fails.
void androidCode(std::optional<int64_t> code) {
    // Earlier answers are dropped first, so a call with std::nullopt leaves getAppVersionCode
    // unanswered and the version code falls back to its failure path.
    pf::native().clearHostMethods();
    if (code)
        pf::native().registerHostMethod("getAppVersionCode",
                                        [c = *code](const std::vector<pf::HostArg>&) {
                                            return std::optional<Value>(Value(c));
                                        });
}

}  // namespace

using StartupTest = StartupEnv;

// One start of the program against what the previous start left behind.
struct VersionCase {
    const char* name;
    int platform;
    // Matters for the Android rows; std::nullopt there means the native call fails. The Windows
    // rows leave it unset.
    std::optional<int64_t> androidCode;
    const char* storedAppVersion;  // nullptr: never stored (first start)
    bool expectWipe;
    const char* expectAppVersion;
};

// The wipe needs a stored version that differs from the current one. A missing version counts as a
// first start and wipes nothing, while the current version is stored in both cases.
TEST_F(StartupTest, AppVersionCheckWipesDownloadsOnlyWhenTheVersionChanged) {
    // On Android the text is "1" followed by the version code, so code 17 gives "117". When the
    // call fails the text is "1.7.6", which differs from the stored "117", so that row wipes
    // although nothing was upgraded.
    const VersionCase cases[] = {
        {"first start", kTargetWindows, std::nullopt, nullptr, false, "1.111.6"},
        {"same version", kTargetWindows, std::nullopt, "1.111.6", false, "1.111.6"},
        {"upgrade", kTargetWindows, std::nullopt, "1.110.0", true, "1.111.6"},
        {"android first start", kTargetAndroid, 17, nullptr, false, "117"},
        {"android same version", kTargetAndroid, 17, "117", false, "117"},
        {"android upgrade", kTargetAndroid, 18, "117", true, "118"},
        {"android native call failed", kTargetAndroid, std::nullopt, "117", true, "1.7.6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest runs SetUp once per test, so each row calls it again for a new directory and empty
        // settings. It also resets the globals and the native layer, which is why the platform and
        // the host method are set after it.
        SetUp();
        g_Cfg.Platform = c.platform;
        androidCode(c.androidCode);
        auto& s = pf::settings();
        if (c.storedAppVersion) s.setString("app-version", c.storedAppVersion);
        // A value other than "0" is needed here, because the wipe is recognised by the setting
        // going back to "0".
        s.setString("res-version", "12");
        writeWritable("src/app/x.lua");
        // A nested folder makes the wipe prove that it removes whole trees and not just the top
        // level.
        writeWritable("src/deep/er/y.txt");
        writeWritable("res/ui/z.json");
        writeWritable("filelist.json", "{}");
        writeWritable("encrypt/src/keep.txt");

        checkAppVersion();

        EXPECT_EQ(s.getString("app-version"), c.expectAppVersion);
        EXPECT_EQ(existsWritable("src"), !c.expectWipe);
        EXPECT_EQ(existsWritable("res"), !c.expectWipe);
        EXPECT_EQ(existsWritable("filelist.json"), !c.expectWipe);
        // After a wipe the resource version is the text "0", not a missing key.
        EXPECT_EQ(s.getString("res-version"), c.expectWipe ? "0" : "12");
        EXPECT_TRUE(existsWritable("encrypt/src/keep.txt"));  // the hot update's own case
    }
}

TEST_F(StartupTest, VersionTextsPerPlatform) {
    g_Cfg.Platform = kTargetAndroid;
    androidCode(17);
    pf::settings().setString("res-version", "12");
    EXPECT_EQ(get_szAppVersion(), "117");
    EXPECT_EQ(get_szCurVersion(), "12");
    // The full version joins the app and resource versions with a dot: "117" and "12" give
    // "117.12".
    EXPECT_EQ(get_FullVersion(), "117.12");
    // Cached for the process: a later native answer changes nothing.
    androidCode(40);
    EXPECT_EQ(get_szAppVersion(), "117");

    // Without this reset the cached "117" would survive the change of platform below.
    resetAppVersionCache();
    g_Cfg.Platform = kTargetWindows;
    pf::settings().remove("res-version");
    EXPECT_EQ(get_FullVersion(), "1.111.6.0");

    resetAppVersionCache();
    g_Cfg.Platform = kTargetIphone;
    // On iPhone the native function's text is used as it comes, with no "1" put in front.
    pf::native().registerFunction("API_getAppVer",
                                  [](const pf::NativeArgs&) { return Value("2.0.1"); });
    EXPECT_EQ(get_szAppVersion(), "2.0.1");
}

TEST_F(StartupTest, DeviceIdFallsBackToTheEnginesWhenTheNativeOneIsEmpty) {
    // The lambda below holds this string by reference, so clearing it later changes the native
    // answer without a new registration.
    std::string native = "native-123";
    pf::native().registerFunction("API_GetDeviceID",
                                  [&native](const pf::NativeArgs&) { return Value(native); });

    g_Cfg.Platform = kTargetWindows;
    const std::string engine = g_GetDeviceID();
    // The native id has 10 characters, so a length of 32 shows that Windows took the engine's id
    // although a native function is registered.
    EXPECT_EQ(engine.size(), 32u);
    EXPECT_EQ(g_GetDeviceID(), engine);  // kept in the settings

    g_Cfg.Platform = kTargetAndroid;
    EXPECT_EQ(g_GetDeviceID(), "native-123");
    native.clear();
    // An empty native answer leads back to the same engine id that the Windows calls stored, not
    // to a newly made one.
    EXPECT_EQ(g_GetDeviceID(), engine);
    g_Cfg.Platform = kTargetIphone;
    EXPECT_EQ(g_GetDeviceID(), engine);
}

TEST_F(StartupTest, SearchPathOrderPerPlatform) {
    const std::string pkg = pf::fileUtils().resourceRoot();
    const std::string w = writable;
    struct Case {
        int platform;
        std::vector<std::string> expected;
    } cases[] = {
        {kTargetWindows, {"src/", "res/"}},
        {kTargetAndroid,
         {w + "encrypt/", w + "encrypt/src/", w + "encrypt/res/", w, w + "src/", w + "res/", "src/",
          "res/"}},
        {kTargetIphone, {w, w + "src/", w + "res/", "src/", "res/"}},
        {kTargetIpad, {w, w + "src/", w + "res/", "src/", "res/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platformName(c.platform));
        // The list is emptied for each platform, so paths added for the previous row cannot remain
        // in it.
        pf::fileUtils().setSearchPaths({});
        g_Cfg.Platform = c.platform;
        addSearchPath();
        std::vector<std::string> got;
        // rfind with position 0 matches only at the start of the path. Packaged paths lose the
        // root and compare as "src/" or "res/", while writable paths stay absolute.
        for (const auto& p : pf::fileUtils().searchPaths())
            got.push_back(p.rfind(pkg, 0) == 0 ? p.substr(pkg.size()) : p);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(StartupTest, DownloadedFileWinsOnPhonesOnly) {
    ASSERT_TRUE(pf::writeFile(pf::fileUtils().resourceRoot() + "src/dbfile/game.db", "packaged"));
    // The same relative file now exists in both places with different contents, so the text that
    // is read tells which directory won.
    writeWritable("src/dbfile/game.db", "downloaded");
    for (int platform : {kTargetWindows, kTargetIphone}) {
        pf::fileUtils().setSearchPaths({});
        g_Cfg.Platform = platform;
        addSearchPath();
        // The name has no "src/" because that folder is itself a search path. On iPhone the
        // writable "src/" comes before the packaged one; on Windows no writable path is in the
        // list.
        EXPECT_EQ(pf::fileUtils().getStringFromFile("dbfile/game.db").value_or(""),
                  platform == kTargetWindows ? "packaged" : "downloaded");
    }
}

TEST_F(StartupTest, LoadFileRunsTheLoaderEveryTime) {
    int runs = 0;
    pf::registerModule("test.startup.counter", [&runs] { ++runs; });
    EXPECT_EQ(g_LoadFile("test.startup.counter"), pf::LoadResult::Loaded);
    // Dots and slashes name the same module, and a second load runs the loader again instead of
    // returning a remembered result.
    EXPECT_EQ(g_LoadFile("test/startup/counter"), pf::LoadResult::Loaded);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(g_LoadFile("test.startup.absent"), pf::LoadResult::Missing);
}

TEST_F(StartupTest, StartupStopsAtAFailingStepAndReportsIt) {
    std::vector<std::string> errors;
    pf::director().getEventDispatcher().addCustomListener(
        "__G__TRACKBACK__", [&](const Value& v) { errors.push_back(v.asString()); });
    // The throwing loader takes the place of a start-up step. The exception must not leave
    // runStartup: it becomes a false result and one message to the listener above.
    pf::registerModule("public.init", [] { throw std::runtime_error("broken definitions"); });
    StartupOptions options;
    options.platform = kTargetWindows;
    EXPECT_FALSE(runStartup(options));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken definitions"), std::string::npos);
    EXPECT_EQ(pf::settings().getString("app-version"), "1.111.6");  // the steps before ran
}

TEST_F(StartupTest, RmdirRemovesTheWholeTreeAndIgnoresOtherPaths) {
    writeWritable("t/a.txt");
    writeWritable("t/sub/b.txt");
    writeWritable("t/sub/deeper/c.txt");
    writeWritable("file.txt");
    rmdir(writable + "t/");
    EXPECT_FALSE(existsWritable("t"));
    // A path that names a file leaves the file in place, and a missing directory is no error.
    rmdir(writable + "file.txt");  // not a directory
    rmdir(writable + "absent/");
    EXPECT_TRUE(existsWritable("file.txt"));
}

TEST_F(StartupTest, SplittingConfigurationCells) {
    struct Case {
        Value text;
        // With 1 the pieces become numbers and empty pieces are dropped, so "1||2" gives 1 and 2.
        // With 0 they stay texts and the empty piece is kept as "".
        int nType;
        const char* sep;
        Value expected;  // nil: nothing
    } cases[] = {
        {"1001_1002_1003", 1, "_", Value::array({1001, 1002, 1003})},
        {"5", 1, "_", Value::array({5})},
        {5, 1, "_", Value::array({5})},
        {"1||2", 0, "|", Value::array({"1", "", "2"})},
        {"1||2", 1, "|", Value::array({1, 2})},
        {"12|", 0, "|", Value::array({"12", ""})},
        {"12|", 1, "|", Value::array({12})},
        {"12|", 1, "", Value::array({12})},
        {"火焰|冰霜|雷电", 0, "|", Value::array({"火焰", "冰霜", "雷电"})},
        {"1.5-2", 1, "-", Value::array({1.5, 2})},
        {"", 0, "|", Value()},
        {Value(), 0, "|", Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toString());
        const Value got = g_inalienContentByCfgMsg(c.text, c.nType, c.sep);
        // Empty or nil input gives nil, not an empty table, so these rows must end before len() is
        // asked for.
        if (c.expected.isNil()) {
            EXPECT_TRUE(got.isNil());
            continue;
        }
        ASSERT_TRUE(got.isTable());
        ASSERT_EQ(got.len(), c.expected.len());
        // Value arrays count from 1, as Lua tables do.
        for (int64_t i = 1; i <= got.len(); ++i) {
            EXPECT_EQ(got[i], c.expected[i]) << i;
            // The type is compared as well as the value, so the text "1" cannot pass for the
            // number 1.
            EXPECT_EQ(got[i].type(), c.expected[i].type()) << i;
        }
    }
}

TEST_F(StartupTest, DesignSizeIsShownWhole) {
    EXPECT_DOUBLE_EQ(applyDesignResolution(710, 1440), 1.0);
    // The scale is the smaller of the two ratios: 1420/710 is 2 and 1440/1440 is 1, so the result
    // is 1.
    EXPECT_DOUBLE_EQ(applyDesignResolution(1420, 1440), 1.0);  // wide screen: height limits
    EXPECT_DOUBLE_EQ(applyDesignResolution(355, 1440), 0.5);   // narrow screen: width limits
}

TEST_F(StartupTest, EscBeforeTheWindowManagerExistsDoesNothing) {
    // The test would prove nothing if a window manager already existed, so its absence is required
    // first and checked again after the keys.
    ASSERT_FALSE(g_WndMgr);
    WndProc(27);
    WndProc(112);
    EXPECT_FALSE(g_WndMgr);
    EXPECT_TRUE(g_erroStr.empty());  // nothing reached the error hook
}
