// The loading screen against the development server: the boot road to the login screen,
// the display tick, the local file check and the hand-over.
#include <cctype>
#include <nlohmann/json.hpp>

#include "app/checkUpdate/BootEnv.h"

namespace {

// Opens the real loading screen module on top of the fixture and builds update packages that carry
// their own file list. Most tests publish something first and open the screen afterwards, then
// pump until the tips text or the number of hand-overs shows the end of the road; the others feed
// codes to onReport() or call the local check directly.
class LoadingScreen : public BootEnv {
  protected:
    // Returns shared ownership, so a test can still look at the screen's members after the
    // hand-over.
    std::shared_ptr<updatewnd> open() {
        EXPECT_EQ(g_LoadFile(kLoadingScreenModule), pf::LoadResult::Loaded);
        EXPECT_TRUE(g_updatewnd && g_updatewnd->rootLayout);
        return g_updatewnd;
    }
    // Gives "" both for a missing screen and for an empty label, which lets it serve as a pump
    // condition at any time.
    std::string tipsText() const {
        return g_updatewnd && g_updatewnd->Tips ? g_updatewnd->Tips->text() : "";
    }
    // A package holding the files and a "filelist.json" of their md5 sums (or of `listed`).
    std::string packageWithList(const std::vector<std::pair<std::string, std::string>>& files,
                                std::optional<std::string> wrongMd5 = std::nullopt) {
        nlohmann::json list = nlohmann::json::object();
        // The sum is the key and the path the value, so two files with equal contents leave one
        // entry, that of the last. A given wrong sum is used for every file and therefore suits a
        // package of one.
        for (const auto& [rel, data] : files) list[wrongMd5.value_or(pf::md5Hex(data))] = rel;
        auto all = files;
        // Added after the loop, so the list does not name itself.
        all.push_back({"filelist.json", list.dump()});
        return publish(all);
    }
};

TEST_F(LoadingScreen, BootsThroughTheUpdateAndHandsOverToTheLoginScreen) {
    serveServerList();
    const std::string pkg = packageWithList(
        {{"res/ui/sample.json", "{\"name\":\"sample\"}"}, {"src/app/extra.lua", "return 1"}});
    // The key under ResVer is the version that the package brings: "3" here is what
    // get_szCurVersion() must return at the end.
    writeText(srv + "UpdatePackage/versionlist.json",
              nlohmann::json({{"AppVer", "1.111.6"}, {"ResVer", {{"3", pkg}}}}).dump());
    auto screen = open();
    ASSERT_TRUE(pump([&] { return handovers == 1; }));
    EXPECT_EQ(tipsText(), "文件检测完成...");
    EXPECT_EQ(get_szCurVersion(), "3");
    EXPECT_EQ(readText(writable + "res/ui/sample.json"), "{\"name\":\"sample\"}");
    // Downloaded code is stored like any file and never run.
    EXPECT_EQ(readText(writable + "src/app/extra.lua"), "return 1");
    EXPECT_EQ(g_GameDataMgr.SvrIp, address);
    EXPECT_EQ(g_GameDataMgr.rootSvrIp, "http://" + address + "/");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(pf::settings().getInt("SVMySv1", -1), 0);
    EXPECT_EQ(g_GameDataMgr.rootObj, screen->rootObj);
    // After the hand-over the screen must be gone from its root and the update object released.
    EXPECT_EQ(screen->rootObj->getChild("loadingSence"), nullptr);
    EXPECT_FALSE(screen->assetsManager);
    EXPECT_EQ(getSvrIpTest(), std::optional<std::string>("pub_"));
}

TEST_F(LoadingScreen, TheDevelopmentServersSampleUpdateBootsToTheLoginScreen) {
    std::filesystem::copy(GAME_SOURCE_DIR "/tools/devserver/sample", srv,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::string list = readText(srv + "serverlist.lua");
    // The sample names the TLS server of the run command; here a plain one on its own port.
    const std::string fixed = "https://127.0.0.1:8096";
    // Replaces every occurrence, scheme included. The loop ends because the new text does not
    // contain the old one.
    for (size_t at; (at = list.find(fixed)) != std::string::npos;)
        list.replace(at, fixed.size(), address);
    writeText(srv + "serverlist.lua", list);
    open();
    ASSERT_TRUE(pump([&] { return handovers == 1; }));
    EXPECT_EQ(get_szCurVersion(), "1");
    EXPECT_TRUE(pf::fileExists(writable + "res/notice.txt"));
    // The installed files must also pass the local check when it is run once more.
    EXPECT_TRUE(CheckLocalRes());
}

TEST_F(LoadingScreen, AFileThatDiffersFromItsListFailsTheCheckAndWipesTheDownload) {
    serveServerList();
    // The file is listed under a sum that is not that of its content, so the download itself
    // succeeds and only the check afterwards can fail.
    const std::string pkg = packageWithList({{"res/a.txt", "A"}}, std::string(32, '0'));
    writeText(srv + "UpdatePackage/versionlist.json",
              nlohmann::json({{"AppVer", "1.111.6"}, {"ResVer", {{"1", pkg}}}}).dump());
    open();
    ASSERT_TRUE(pump([&] { return tipsText() == "文件完整性校验失败，请重试..."; }));
    // Lets twenty more steps pass, so that a hand-over coming late would be counted.
    pump([] { return false; }, 20);
    EXPECT_EQ(handovers, 0);
    // Version and files must go together: a version kept without its files would claim an update
    // that is no longer there.
    EXPECT_EQ(get_szCurVersion(), "0");
    EXPECT_FALSE(pf::directoryExists(writable + "res"));
    EXPECT_FALSE(pf::fileExists(writable + "filelist.json"));
}

TEST_F(LoadingScreen, AServerListThatIsNotDataLeavesTheScreenWaiting) {
    // The value is a function call and not plain data, so the list must be refused as a whole and
    // no server entry may appear.
    writeText(srv + "serverlist.lua", "return { name = os.exit() }");
    auto screen = open();
    pump([] { return HttpGetPending() == 0; });
    // The answer has arrived by now; the extra steps give the screen time to react to it wrongly.
    pump([] { return false; }, 30);
    EXPECT_EQ(tipsText(), "");
    EXPECT_FALSE(screen->assetsManager);
    EXPECT_EQ(handovers, 0);
    EXPECT_TRUE(fwqNode && fwqNode->TbFWQMsg.empty());
}

TEST_F(LoadingScreen, TheTickShowsTheLatestCodeAtMostATenthOfASecondLate) {
    auto screen = open();  // no list served: the screen only ticks
    auto& d = pf::director();
    auto bar = screen->ProgressBar->asProgress();

    screen->onReport(tbCheckVersionUpdate::Progress, Value(40));
    EXPECT_EQ(bar->value(), 40);  // the bar follows at once
    // Half a tick: the code is noted but the text stays empty. With the 0.06 below, 0.11 seconds
    // have passed, which is over a tenth, and the text appears.
    d.step(0.05);
    EXPECT_EQ(tipsText(), "");
    d.step(0.06);
    EXPECT_EQ(tipsText(), "版本检测中...");
    EXPECT_FALSE(screen->DonwloadSucc);

    // The version in the text comes from this setting, not from the reported value, which is the
    // progress of 55.
    g_Cfg.CurDownloadVer = Value("13");
    screen->onReport(tbCheckVersionUpdate::Progress, Value(55));
    d.step(0.1);
    EXPECT_EQ(tipsText(), "【13】文件解压中...请不要关闭手机");
    EXPECT_TRUE(screen->DonwloadSucc);

    // A success followed at once by the next start is never shown.
    screen->text_version->setText("before");
    screen->onReport(tbCheckVersionUpdate::DonwloadSucc, Value("13"));
    // Overwrites the success reported just before it. The tick sees only the latest code, so the
    // version label keeps "before" and the tips text stays as it was.
    screen->onReport(tbCheckVersionUpdate::Donwload, Value("15"));
    d.step(0.1);
    EXPECT_EQ(screen->text_version->text(), "before");
    EXPECT_EQ(tipsText(), "【13】文件解压中...请不要关闭手机");

    // The same code as above, now still the latest when the tick comes, so the version label is
    // refreshed.
    screen->onReport(tbCheckVersionUpdate::DonwloadSucc, Value("15"));
    d.step(0.1);
    EXPECT_EQ(screen->text_version->text(), get_FullVersion());

    const std::vector<std::pair<int, std::string>> texts = {
        {tbCheckVersionUpdate::NetError, "网络异常，请重试..."},
        {tbCheckVersionUpdate::CheckFileMd5, "文件校验失败..."},
        {tbCheckVersionUpdate::UpdateFullPackageError, "文件检测发生异常，请重试..."},
        {tbCheckVersionUpdate::CreateFileError, "创建文件失败，请重试..."},
    };
    for (const auto& [code, text] : texts) {
        // Reported with an empty value, so these texts depend on the code alone.
        screen->onReport(code, Value());
        d.step(0.1);
        EXPECT_EQ(tipsText(), text) << code;
    }
}

TEST_F(LoadingScreen, AnOldAppShowsTheStorePromptWithTheReviewPage) {
    // The entry with a value comes first, so the second pass also shows that GshenheTyep does not
    // keep the 2 of the first.
    for (const auto& [list, page] : std::vector<std::pair<Value, int>>{
             {Value::object({{"gameTyepGX", 2}}), 2}, {Value::table(), 1}}) {
        auto screen = open();
        G_tableMsgList = list;
        // Hidden by hand, so that its being visible below can only come from the report.
        screen->updata->setVisible(false);
        screen->onReport(tbCheckVersionUpdate::AppVersionLow, Value());
        pf::director().step(0.1);
        EXPECT_EQ(screen->rootLayout->getController("c2")->selectedIndex(), page);
        EXPECT_TRUE(screen->updata->visible());
        EXPECT_EQ(tipsText(), "请到苹果商店更新最新版本1");
        EXPECT_EQ(GshenheTyep, page == 2 ? Value(2) : Value());
        // Set after the prompt is already up: the click must read the address at that moment and
        // not when the screen was built.
        pf::settings().setString("appURL", "https://store.example/app");
        EXPECT_TRUE(pf::ui::click(screen->updata));
        EXPECT_EQ(pf::director().getOpenedURLs().back(), "https://store.example/app");
    }
}

TEST_F(LoadingScreen, GoingOnDuringADownloadReleasesTheUpdateFirst) {
    serveServerList();
    const std::string pkg = publish({{"res/big", std::string(1000, 'x')}});
    writeText(srv + "UpdatePackage/versionlist.json",
              nlohmann::json({{"AppVer", "1.111.6"}, {"ResVer", {{"1", pkg}}}}).dump());
    // The rule below needs the package's name, which is known only after publishing, so the
    // fixture's server is replaced by one that has it. The new server has its own port; the
    // address, both settings and the server list are therefore written again.
    server->stop();
    devserver::DevServerConfig config;
    config.root = srv;
    config.rules["/UpdatePackage/" + pkg] = *devserver::parseRule("hang");
    server = std::make_unique<devserver::DevServer>(pf::director().io(), config);
    address = "127.0.0.1:" + std::to_string(server->port());
    pf::settings().setString("listSvrIp", address);
    pf::settings().setString("publicSvrIp", address);
    serveServerList();
    auto screen = open();
    // The package request hangs, so the screen stays in this state and the click surely falls into
    // a running download.
    ASSERT_TRUE(pump([&] { return screen->iType == tbCheckVersionUpdate::Donwload; }));
    EXPECT_TRUE(pf::ui::click(screen->rootLayout->getChild("updataOld")));
    // Checked without pumping: the click itself hands over, and the update object is already
    // released when it returns.
    EXPECT_EQ(handovers, 1);
    EXPECT_FALSE(screen->assetsManager);
    pump([] { return false; }, 20);
    // The abandoned download must not lead to a second hand-over.
    EXPECT_EQ(handovers, 1);
    EXPECT_EQ(get_szCurVersion(), "0");
}

// Runs CheckLocalRes() against one prepared folder per case. A pass must leave version and files
// alone; a failure must reset the version to "0" and remove the downloaded code.
TEST_F(LoadingScreen, TheLocalCheckPassesWithoutAListAndOnlyReadsPathsInside) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        bool pass;
    };
    const std::vector<Case> cases = {
        {"no list", [] {}, true},
        {"empty list", [this] { writeText(writable + "filelist.json", ""); }, true},
        {"matching files",
         [this] {
             writeText(writable + "res/a", "A");
             writeText(writable + "filelist.json", "{\"" + pf::md5Hex("A") + "\": \"res/a\"}");
         },
         true},
        {"one changed byte",
         [this] {
             writeText(writable + "res/a", "B");
             writeText(writable + "filelist.json", "{\"" + pf::md5Hex("A") + "\": \"res/a\"}");
         },
         false},
        {"a missing file",
         [this] {
             writeText(writable + "filelist.json", "{\"" + pf::md5Hex("A") + "\": \"res/gone\"}");
         },
         false},
        {"an md5 text in upper case names the same sum",
         [this] {
             writeText(writable + "res/a", "A");
             std::string upper = pf::md5Hex("A");
             // The listed sum is compared without regard to case, as md5Hex() gives lower-case
             // letters.
             for (auto& ch : upper) ch = static_cast<char>(std::toupper(ch));
             writeText(writable + "filelist.json", "{\"" + upper + "\": \"res/a\"}");
         },
         true},
        {"a path climbing out fails the check",
         [this] {
             writeText(writable + "res/a", "A");
             // Lies beside the writable folder, where "../x" leads. Its listed sum is right, so
             // the check can fail only because of the path.
             writeText(root.string() + "/x", "X");
             writeText(writable + "filelist.json", "{\"" + pf::md5Hex("X") + "\": \"../x\", \"" +
                                                       pf::md5Hex("A") + "\": \"res/a\"}");
         },
         false},
        {"a path through \"..\" fails the check even when it comes back inside",
         [this] {
             writeText(writable + "res/a", "A");
             // The path ends at an existing file with the right sum, so what is refused is the
             // ".." itself and not the place it leads to.
             writeText(writable + "filelist.json",
                       "{\"" + pf::md5Hex("A") + "\": \"res/../res/a\"}");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the case before left behind. Neither call minds a missing target, which
        // matters after a failed check has already wiped the folder.
        std::filesystem::remove_all(writable + "res");
        std::filesystem::remove(writable + "filelist.json");
        // A marker that no list names: it survives a pass and disappears with the wipe, just as
        // "7" turns into "0".
        writeText(writable + "src/app/s", "s");
        pf::settings().setString("res-version", "7");
        c.setup();
        EXPECT_EQ(CheckLocalRes(), c.pass);
        EXPECT_EQ(get_szCurVersion(), c.pass ? "7" : "0");
        EXPECT_EQ(pf::fileExists(writable + "src/app/s"), c.pass);
    }
    // The wipe after a failed check must stay within the writable folder and leave the file
    // outside it as it was.
    EXPECT_EQ(readText(root.string() + "/x"), "X");
}

}  // namespace
