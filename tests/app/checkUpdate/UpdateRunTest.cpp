// The update driver against the development server: which packages a manifest brings, in
// what order, what "res-version" holds, and the codes each run reports.
#include <nlohmann/json.hpp>

#include "app/checkUpdate/BootEnv.h"

namespace {

// Runs the update driver against manifests and packages written into the development server's
// folder and compares the codes it reports. A test publishes packages, may spoil one with
// corrupt(), writes the manifest naming them and then calls run(), which loads the driver, pumps
// until a final code and returns the sequence. The stored "res-version" and the writable folder
// carry over from one run to the next within a test, so later runs start from what earlier ones
// left.
class UpdateRun : public BootEnv {
  protected:
    // Runs the driver to its last report; codes as "code" or "code:version" (no progress).
    std::vector<std::string> run() {
        // Loading comes before the manager is made and is repeated for each run; it also sets the
        // server address, as the last test here relies on.
        g_LoadFile("app.checkUpdate.checkupdate");
        std::vector<std::string> codes;
        bool done = false;
        auto manager = AssetsManagerDownload([&](int code, const Value& data) {
            if (code == tbCheckVersionUpdate::Progress) return;
            std::string s = std::to_string(code);
            // Noted when a download starts, so with several packages it shows that the previous
            // version was already stored before the next one began.
            if (code == tbCheckVersionUpdate::Donwload) resAtStart.push_back(get_szCurVersion());
            if (data.isString()) s += ":" + data.asString();
            if (data.isTable()) s += ":" + data.get("version").toString();
            codes.push_back(s);
            // These four codes end a run. The flag is set afresh on each report, so it reflects
            // the latest one.
            done = code == 1 || code == 7 || code == 8 || code == 10;
        });
        // A timeout is recorded but the codes gathered so far are still returned, which lets the
        // caller's comparison show where the run stopped.
        EXPECT_TRUE(pump([&] { return done; }));
        pump([] { return false; }, 20);  // nothing may follow the last report
        // The callback refers to locals of this function, so the manager is released before they
        // go out of scope.
        manager->release();
        return codes;
    }

    void manifest(const nlohmann::json& m, const std::string& file = "versionlist.json") {
        writeText(srv + "UpdatePackage/" + file, m.dump());
    }
    // Replaces the package's .sig content with 64 zero bytes and leaves the package itself alone,
    // so the download succeeds and the check after it fails with code 4.
    void corrupt(const std::string& package) {
        writeText(srv + "UpdatePackage/" + package + ".sig", std::string(64, '\0'));
    }

    // run() appends to this and does not empty it; a test with several runs clears it between
    // them.
    std::vector<std::string> resAtStart;
};

TEST_F(UpdateRun, NewerKeysAreFetchedInNumericOrderRecordingEachVersion) {
    struct Case {
        std::string resVersion;
        std::vector<std::string> keys;
        std::vector<std::string> codes;
        std::vector<std::string> resAtStart;
        std::string finalRes;
    };
    // From version 12, keys 11 and 12 are skipped and 13 and 15 are fetched, with 13 already
    // stored when 15 starts. In the second case text order would put "10" before "9", so the
    // result shows the keys are compared as numbers. With nothing newer the run reports a bare 7,
    // without a version.
    const std::vector<Case> cases = {
        {"12",
         {"11", "12", "13", "15"},
         {"5:13", "6:13", "5:15", "6:15", "7:15"},
         {"12", "13"},
         "15"},
        {"0", {"10", "9"}, {"5:9", "6:9", "5:10", "6:10", "7:10"}, {"0", "9"}, "10"},
        {"15", {"11", "15"}, {"7"}, {}, "15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("res-version " + c.resVersion);
        resAtStart.clear();
        pf::settings().setString("res-version", c.resVersion);
        // AppVer equals the installed version, leaving the outcome to the resource keys alone.
        nlohmann::json m = {{"AppVer", "1.111.6"}, {"ResVer", nlohmann::json::object()}};
        for (const auto& k : c.keys) m["ResVer"][k] = publish({{"res/v" + k + ".txt", k}});
        manifest(m);
        EXPECT_EQ(run(), c.codes);
        EXPECT_EQ(resAtStart, c.resAtStart);
        EXPECT_EQ(get_szCurVersion(), c.finalRes);
    }
    // Both files are still there after the three cases, because later updates add to the writable
    // folder and do not empty it.
    EXPECT_EQ(readText(writable + "res/v15.txt"), "15");
    EXPECT_EQ(readText(writable + "res/v9.txt"), "9");
}

TEST_F(UpdateRun, AppVersionAgainstTheInstalledOneDecidesStorePromptOrNothing) {
    // Installed: 1.111.6 (11116). Points are dropped: 1.10.0 reads 1100.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"1.112.0", {"10"}},
        {"1.10.0", {"7"}},
        {"not a version", {"1"}},
    };
    for (const auto& [appVer, codes] : cases) {
        SCOPED_TRACE(appVer);
        // Package 1 is newer than the stored version 0, yet none of these cases fetches it: an
        // application version that differs from the installed one settles the run before the
        // resource keys matter.
        manifest({{"AppVer", appVer}, {"ResVer", {{"1", publish({{"res/a", "a"}})}}}});
        EXPECT_EQ(run(), codes);
        EXPECT_EQ(get_szCurVersion(), "0");
    }
}

TEST_F(UpdateRun, ACheckFailureFallsBackToTheFullPackageOnce) {
    const std::string p1 = publish({{"res/one", "1"}});
    const std::string p2 = publish({{"res/two", "2"}});
    const std::string p3 = publish({{"res/three", "3"}});
    const std::string full = publish({{"res/full", "f"}});
    corrupt(p2);
    manifest(
        {{"AppVer", "1.111.6"}, {"ResVer", {{"1", p1}, {"2", p2}, {"3", p3}}}, {"0.0.0", full}});
    // Package 1 installs, and package 2 downloads but fails its check with 4. The full package
    // then stands in for the rest and reports 6 and 7 with the highest listed key, 3, without a
    // code 5 of its own.
    EXPECT_EQ(run(), (std::vector<std::string>{"5:1", "6:1", "5:2", "4", "6:3", "7:3"}));
    EXPECT_EQ(get_szCurVersion(), "3");
    // The full package goes by the key "0.0.0" here, while the version stored for the next run is
    // 3.
    EXPECT_EQ(g_Cfg.CurDownloadVer, Value("0.0.0"));
    EXPECT_EQ(readText(writable + "res/full"), "f");
    EXPECT_FALSE(pf::fileExists(writable + "res/three"));  // never fetched on its own
    EXPECT_FALSE(pf::fileExists(writable + "res/two"));
}

TEST_F(UpdateRun, AMissingOrTwiceFailingFullPackageEndsWithCode8) {
    const std::string p1 = publish({{"res/one", "1"}});
    corrupt(p1);
    manifest({{"AppVer", "1.111.6"}, {"ResVer", {{"1", p1}}}});
    // Without a "0.0.0" entry there is nothing to fall back to, so the failed check leads straight
    // to 8.
    EXPECT_EQ(run(), (std::vector<std::string>{"5:1", "4", "8"}));

    const std::string full = publish({{"res/full", "f"}});
    corrupt(full);
    manifest({{"AppVer", "1.111.6"}, {"ResVer", {{"1", p1}}}, {"0.0.0", full}});
    // The package, then the full package and one more try of it.
    EXPECT_EQ(run(), (std::vector<std::string>{"5:1", "4", "4", "4", "8"}));
    // No package passed its check, so the stored version must stay at 0 and the next run starts
    // over from there.
    EXPECT_EQ(get_szCurVersion(), "0");
    EXPECT_FALSE(pf::fileExists(writable + "res/full"));
}

TEST_F(UpdateRun, GmDevicesReadTheGmManifestAndAMissingManifestIsANetworkError) {
    EXPECT_EQ(run(), (std::vector<std::string>{"1"}));
    // Only the GM manifest exists from here on, so code 1 means the ordinary one was asked for and
    // 4 as a version means the GM one was read.
    manifest({{"AppVer", "1.111.6"}, {"ResVer", {{"4", publish({{"res/gm", "g"}})}}}},
             "gm_versionlist.json");
    // The stored "gm" setting grants nothing; a pre-download device reads the GM manifest.
    pf::settings().setBool("gm", true);
    EXPECT_EQ(run(), (std::vector<std::string>{"1"}));
    pf::settings().setBool("user_predownload", true);
    EXPECT_EQ(run(), (std::vector<std::string>{"5:4", "6:4", "7:4"}));
    EXPECT_EQ(readText(writable + "res/gm"), "g");
}

TEST_F(UpdateRun, ListedPathsOfAPackageAreDeletedOnlyInsideTheWritableFolder) {
    writeText(writable + "encrypt/src/app/a", "old");
    writeText(writable + "encrypt/src/app/b", "old");
    writeText(root.string() + "/outside", "keep");
    writeText(writable + "encrypt/keep", "keep");
    // The map is shared state; emptying it makes the count below come from this XML alone.
    DetailInfo.clear();
    g_decodeXML(
        "<Version><UpdatePackages version='1' zipMd5='p.zip'>"
        "<Package filename='encrypt//src//app//a'/><Package filename='encrypt/src/app/b'/>"
        "<Package filename='..//outside'/><Package filename='missing//file'/>"
        "<Package filename='encrypt//src//..//..//encrypt//keep'/>"
        "</UpdatePackages><UpdatePackages version='1' zipMd5='p.zip'>"
        "<Package filename='other'/></UpdatePackages></Version>");
    // The second block repeats the same zipMd5 and is ignored: five names remain, neither six nor
    // just "other".
    ASSERT_EQ(DetailInfo["p.zip"].size(), 5u);
    AssetsManagerDelFile("p.zip");
    // An archive that was not listed is simply passed over, as is the listed file that does not
    // exist.
    AssetsManagerDelFile("unknown.zip");
    EXPECT_FALSE(pf::fileExists(writable + "encrypt/src/app/a"));
    EXPECT_FALSE(pf::fileExists(writable + "encrypt/src/app/b"));
    EXPECT_EQ(readText(root.string() + "/outside"), "keep");
    // The listed path climbs with ".." and lands back inside the writable folder, yet the file
    // stays: such a path is left alone wherever it ends.
    EXPECT_EQ(readText(writable + "encrypt/keep"), "keep");
}

TEST_F(UpdateRun, StrSplitKeepsEmptyPiecesAndRefusesAnEmptyDelimiter) {
    EXPECT_EQ(strSplit(Value("a//b//c"), Value("//")).dump(), Value::array({"a", "b", "c"}).dump());
    // A delimiter at either end yields an empty piece there, so two delimiters give three pieces.
    EXPECT_EQ(strSplit(Value("//a//"), Value("//")).dump(), Value::array({"", "a", ""}).dump());
    EXPECT_EQ(strSplit(Value("a.b"), Value(".")).len(), 2);  // plain text, not a pattern
    // An empty delimiter returns false instead of a table, so callers must test the result before
    // indexing it.
    EXPECT_EQ(strSplit(Value(12), Value("")), Value(false));
}

TEST_F(UpdateRun, LogRotationKeepsThisRunsAndThePreviousLog) {
    // Reopening gives this test a log of its own inside the writable folder, whose name is what
    // CheckValidLog must spare.
    pf::ConsoleLog::instance().close();
    ASSERT_TRUE(pf::ConsoleLog::instance().open(writable));
    const std::string mine = pf::ConsoleLog::instance().fileName();
    for (const char* f : {"a", "b", "sub/a"}) writeText(writable + "LogFiles/" + f, "x");
    // Plays the part of the previous run: the name stored as current at start is the log that
    // becomes the last one.
    pf::settings().setString("curLogFile", "b");
    CheckValidLog(writable + "LogFiles/");
    EXPECT_FALSE(pf::fileExists(writable + "LogFiles/a"));
    EXPECT_FALSE(pf::fileExists(writable + "LogFiles/sub/a"));
    // Files in subfolders are removed, but the folders stay.
    EXPECT_TRUE(pf::directoryExists(writable + "LogFiles/sub"));
    EXPECT_TRUE(pf::fileExists(writable + "LogFiles/b"));
    EXPECT_TRUE(pf::fileExists(writable + "LogFiles/" + mine));
    EXPECT_EQ(pf::settings().getString("lastLogFile"), "b");
    EXPECT_EQ(pf::settings().getString("curLogFile"), mine);
    // Rotating again in one run must not shift the names. If it did, lastLogFile would become this
    // run's own log and "b" would be deleted.
    CheckValidLog(writable + "LogFiles/");  // again in the same run
    EXPECT_TRUE(pf::fileExists(writable + "LogFiles/b"));
    EXPECT_EQ(pf::settings().getString("lastLogFile"), "b");
    pf::ConsoleLog::instance().close();
}

}  // namespace

TEST_F(UpdateRun, TheTestServerFileCountsOnlyInADevelopmentRun) {
    pf::settings().setString("GtestServer", "127.0.0.1:1");
    // The file is empty: its presence counts, and the address comes from the setting.
    writeText(writable + "testsvr.txt", "");
    pf::fileUtils().appendSearchPath(writable);
    // Forgets earlier lookups, so a remembered miss cannot hide the file just written.
    pf::fileUtils().purgeCachedEntries();
    // The normal run goes first with file and setting already in place, which shows that both are
    // ignored there.
    for (const bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "development run" : "normal run");
        setDevelopmentRun(dev);
        // Cleared so that each pass sees the address set by its own load.
        g_GameDataMgr.SvrIp.clear();
        g_LoadFile("app.checkUpdate.checkupdate");
        EXPECT_EQ(g_GameDataMgr.SvrIp, dev ? "127.0.0.1:1" : address);
        EXPECT_EQ(g_GameDataMgr.rootSvrIp, "http://" + g_GameDataMgr.SvrIp + "/");
    }
    // The flag outlives the test object, so it is put back for the tests that follow.
    setDevelopmentRun(false);
}
