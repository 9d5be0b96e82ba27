// The remote switch, version and group lists fetched from the server in use.
#include "app/checkUpdate/BootEnv.h"
#include "app/common/cclog.h"

namespace {

class RemoteLists : public BootEnv {
  protected:
    void fetchAll() {
        // The three requests run side by side, and the wait ends when none is pending. With no
        // address there is nothing to wait for.
        g_sendSvTbMsg();
        g_sendSvVersion();
        g_sendSvQQqun();
        pump([] { return HttpGetPending() == 0; });
    }
};

TEST_F(RemoteLists, WithoutAServerAddressNothingIsAskedAndTheListsStayEmpty) {
    // The list is there to be fetched, so its absence afterwards is due to the missing address.
    writeText(srv + "tableMsgList.lua", "return {cclog = 1}");
    fetchAll();
    ASSERT_TRUE(G_tableMsgList.isTable());
    EXPECT_EQ(G_tableMsgList.tbl()->size(), 0u);
    EXPECT_FALSE(g_getSwitch("cclog"));
}

TEST_F(RemoteLists, AnswersThatAreDataReplaceTheListsAndOthersLeaveThemEmpty) {
    g_LoadFile("app.common.vemo_GCCFunc");  // installs the logger's switch lookup
    g_GameDataMgr.SvrIp = address;
    // A comment and a local table before the return still count as data, and a key with dots is
    // one plain key.
    writeText(
        srv + "tableMsgList.lua",
        "-- switches\nlocal t = {cclog = 1, ['gameTyep1.0.3'] = 2, verifyIDCard = 1}\nreturn t");
    writeText(srv + "serverVersionList.lua",
              "return {{dec = '新内容', version = '1.2'}, {dec = '旧', version = '1.1'}}");
    fetchAll();
    EXPECT_EQ(g_getSwitch("gameTyep1.0.3"), std::optional<double>(2));
    EXPECT_FALSE(g_getSwitch("reloadlENd"));
    g_Cfg.Platform = kTargetIphone;
    EXPECT_TRUE(isCclogOn());  // the logger reads the switch
    ASSERT_EQ(G_VersionList.len(), 2);
    EXPECT_EQ(G_VersionList.get({1, "dec"}), Value("新内容"));

    // A call inside the table makes the text unacceptable, and the other list's file is gone. Both
    // must empty the lists filled above, not leave the old entries.
    writeText(srv + "tableMsgList.lua", "return {cclog = print(1)}");
    std::filesystem::remove(srv + "serverVersionList.lua");
    fetchAll();
    EXPECT_EQ(G_tableMsgList.tbl()->size(), 0u);
    EXPECT_EQ(G_VersionList.tbl()->size(), 0u);
    EXPECT_FALSE(isCclogOn());
}

TEST_F(RemoteLists, GroupListsFallBackToTheBuiltInGroupAndJoinOnePicked) {
    g_GameDataMgr.SvrIp = address;
    // The built-in group has its number in the plain settings and its 64-character key in the
    // protected ones.
    const std::string key(64, 'a');
    pf::settings().setString("qqGroupNumber", "100");
    pf::protectedSettings().setString("qqGroupKey", key);
    // Entries need a number and a key: {300} has no key and 'junk' is no table, so 200 and 400
    // remain, both as text.
    writeText(srv + "serverQQqun.lua", "return {{200, '" + std::string(64, 'b') +
                                           "'}, {300}, 'junk', {'400', '" + std::string(64, 'c') +
                                           "'}}");
    // An empty answer counts as no list, so the Android side falls back to the built-in group 100.
    writeText(srv + "serverAndroidQQqun.lua", "return {}");
    fetchAll();
    ASSERT_EQ(G_QQunNum.size(), 2u);
    EXPECT_EQ(G_QQunNum[0].number, "200");
    EXPECT_EQ(G_QQunNum[1].number, "400");
    ASSERT_EQ(G_AndroidQQunNum.size(), 1u);
    EXPECT_EQ(G_AndroidQQunNum[0].number, "100");

    g_Cfg.Platform = kTargetIphone;
    g_AddQQqun();
    auto calls = pf::native().callsOf("API_getAddQQQun");
    ASSERT_EQ(calls.size(), 1u);
    const std::string number = calls[0].args[0].asString();
    // Either group may be picked, so both are accepted.
    EXPECT_TRUE(number == "200" || number == "400");
    g_Cfg.Platform = kTargetAndroid;
    pf::native().registerHostMethod("joinQQGroup", [](const std::vector<pf::HostArg>&) {
        return std::optional<Value>(Value());
    });
    g_AddQQqun();
    auto join = pf::native().callsOf("joinQQGroup");
    // Android passes the key where iPhone passes the number. Its list has a single entry, so the
    // pick is certain.
    ASSERT_EQ(join.size(), 1u);
    EXPECT_EQ(join[0].hostArgs[0].text, key);
    EXPECT_EQ(join[0].hostArgs[1].number, 0);
}

}  // namespace
