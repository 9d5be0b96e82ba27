// The server list: reading, sorting, the stored choices and the rows drawn on the login
// screen's copy of "loadingSence".
#include "app/checkUpdate/BootEnv.h"

namespace {

// Tests how server-list text becomes the order shown on the login screen, the two remembered
// choices and the address to connect to. A test feeds text built by entry() to readList, then
// looks at the node, the stored settings SVMySv1 and SVMySv2, and g_GameDataMgr.SvrIp. Stored
// choices must be set before readList, since that call fills the slots from them. Tests of the
// drawn rows also need loginView(), whose view is handed to sv_setNode before sv_InitWnd.
class ServerList : public BootEnv {
  protected:
    // Writes one server as a Lua table constructor. The address and name go between single quotes
    // unescaped, so neither may contain a quote.
    static std::string entry(int status, const std::string& ip, const std::string& name, int index,
                             int bNew = 0) {
        return "{status = " + std::to_string(status) + ", ip = '" + ip + "', name = '" + name +
               "', bNew = " + std::to_string(bNew) + ", index = " + std::to_string(index) +
               ", cCreate = 1}";
    }
    std::vector<int64_t> shownIds() const {
        std::vector<int64_t> ids;
        for (const auto& r : fwqNode->TbFWQMsg) ids.push_back(r.svID);
        return ids;
    }
    // The root is kept in the fixture member, so the view still has its parent after this call
    // returns.
    std::shared_ptr<pf::ui::Component> loginView() {
        pf::ui::PackageRegistry::instance().addPackage("a_loading");
        auto view = pf::ui::UIRoot::createObject("a_loading", "loadingSence")->asCom();
        uiRoot = pf::ui::UIRoot::create();
        uiRoot->addChild(view);
        return view;
    }
    std::shared_ptr<pf::ui::UIRoot> uiRoot;
};

TEST_F(ServerList, ShownInRankThenStatusThenDescendingIdOrder) {
    ASSERT_TRUE(fwqNode->readList(
        "return {[3] = " + entry(1, "h3:1", "三", 1) + ", [5] = " + entry(1, "h5:1", "五", 1) +
        ", [4] = " + entry(0, "h4:1", "四", 1) + ", [1] = " + entry(1, "h1:1", "一", 2) +
        ", ['12'] = " + entry(1, "h12:1", "十二", 3) + ", ['x'] = " + entry(1, "hx:1", "x", 0) +
        "}"));
    // Rank 1 holds 3, 4 and 5: status 0 puts 4 first, then 5 precedes 3 by descending id. Rank 2
    // gives 1 and rank 3 gives 12, whose text key was turned into a number. The key 'x' is no
    // number, so its entry is dropped although rank 0 would have led.
    EXPECT_EQ(shownIds(), (std::vector<int64_t>{4, 5, 3, 1, 12}));
    ASSERT_TRUE(fwqNode->getTbFWQRUl(12));
    EXPECT_EQ(fwqNode->getTbFWQRUl(12)->ip, "h12:1");
    // No stored choice and no id 0: nothing chosen, the first shown highlighted.
    EXPECT_EQ(fwqNode->touchCfgID, std::optional<int64_t>(4));
    // Highlighting a row is not choosing it: server 4 is highlighted, yet the login gets no server
    // and the address stays empty.
    EXPECT_FALSE(fwqNode->getCurSVID());
    EXPECT_EQ(tips.back(), "请选择服务器");
    EXPECT_TRUE(g_GameDataMgr.SvrIp.empty());
    // Text that is not data changes nothing.
    EXPECT_FALSE(fwqNode->readList("return {[1] = x}"));
    EXPECT_EQ(fwqNode->TbFWQMsg.size(), 5u);
}

TEST_F(ServerList, StoredChoicesFillTheSlotsAndIdZeroIsTheDefault) {
    ASSERT_TRUE(fwqNode->readList("return {[0] = " + entry(1, "h0:1", "零", 1) +
                                  ", [2] = " + entry(1, "h2:1", "二", 1) + "}"));
    // The default -1 tells a missing setting from the valid id 0.
    EXPECT_EQ(pf::settings().getInt("SVMySv1", -1), 0);
    EXPECT_EQ(g_GameDataMgr.SvrIp, "h0:1");
    EXPECT_EQ(fwqNode->getCurSVID(),
              std::make_optional(std::make_pair<int64_t, std::string>(0, "零")));

    // A new node starts without the choice made above; the settings outlive it, so both slots are
    // written explicitly.
    fwqNode = std::make_unique<FwqNode>();
    pf::settings().setInt("SVMySv1", 2);
    pf::settings().setInt("SVMySv2", 0);
    ASSERT_TRUE(fwqNode->readList("return {[0] = " + entry(1, "h0:1", "零", 1) +
                                  ", [2] = " + entry(0, "h2:1", "二", 1) + "}"));
    EXPECT_EQ(fwqNode->getTbFWQMsgMy(1)->svID, 2);
    EXPECT_EQ(fwqNode->getTbFWQMsgMy(2)->svID, 0);
    // Maintenance does not keep the stored choice out of its slot or its address out of SvrIp; the
    // refusal comes when the login asks for the current server.
    EXPECT_EQ(g_GameDataMgr.SvrIp, "h2:1");
    // The current choice went into maintenance: the login is refused with the tip.
    pf::settings().setString("qqGroupNumber", "123456");
    EXPECT_FALSE(fwqNode->getCurSVID());
    EXPECT_EQ(tips.back(), "服务器停服维护中..可加Q群：123456");
}

TEST_F(ServerList, ChoosingAServerMovesTheFormerChoiceToTheSecondSlot) {
    pf::settings().setInt("SVMySv1", 2);
    ASSERT_TRUE(fwqNode->readList("return {[2] = " + entry(1, "h2:1", "二", 1) +
                                  ", [7] = " + entry(1, "h7:1", "七", 2, 1) +
                                  ", [9] = " + entry(0, "h9:1", "九", 3) + "}"));
    auto view = loginView();
    fwqNode->sv_setNode(view);
    fwqNode->sv_InitWnd();
    EXPECT_TRUE(view->getChild("svItem1")->visible());
    // Only one choice is stored, so the second slot has nothing to show.
    EXPECT_FALSE(view->getChild("svItem2")->visible());
    EXPECT_EQ(view->getChild("svItem1")->asCom()->getChild("svName")->text(), "二");

    auto c5 = view->getController("c5");
    EXPECT_TRUE(pf::ui::click(view->getChild("SVMySmallTouch")));
    EXPECT_EQ(c5->selectedIndex(), 1);

    // Rows of the list: 2, 7, 9. The row of a server under maintenance only tips.
    auto list = view->getChildAs<pf::ui::List>("fwqList");
    ASSERT_EQ(list->numItems(), 3);
    // List children count from 0 but setMapListItemOne counts from 1, so row(2) fills the third
    // row, server 9.
    auto row = [&](int i) {
        auto w = list->getChildAt(i)->asCom();
        fwqNode->setMapListItemOne(w, i + 1);
        return w;
    };
    EXPECT_TRUE(pf::ui::click(row(2)));
    // No group number is stored in this test, so the tip ends at the colon.
    EXPECT_EQ(tips.back(), "服务器停服维护中..可加Q群：");
    EXPECT_EQ(pf::settings().getInt("SVMySv1", -1), 2);

    auto seven = row(1);
    EXPECT_TRUE(seven->getChild("textnew")->visible());
    EXPECT_TRUE(pf::ui::click(seven));
    EXPECT_EQ(tips.back(), "你选择了：七");
    // A successful choice puts c5 back to page 0, undoing the click on SVMySmallTouch.
    EXPECT_EQ(c5->selectedIndex(), 0);
    EXPECT_EQ(pf::settings().getInt("SVMySv1", -1), 7);
    EXPECT_EQ(pf::settings().getInt("SVMySv2", -1), 2);
    EXPECT_EQ(g_GameDataMgr.SvrIp, "h7:1");
    EXPECT_EQ(view->getChild("svItem1")->asCom()->getChild("svName")->text(), "七");
    EXPECT_EQ(view->getChild("svItem2")->asCom()->getChild("svName")->text(), "二");
    EXPECT_EQ(view->getChild("SVMySmall")->asCom()->getChild("svName")->text(), "七");
    EXPECT_EQ(view->getChild("svItem1")->asCom()->getController("c2")->selectedIndex(), 0);

    // Choosing the current server again: the tip and the address only.
    g_GameDataMgr.SvrIp.clear();
    // The address was emptied just before, so finding it again shows it was rewritten. Slot two
    // must stay 2: moving the former choice down here would put 7 in both slots.
    fwqNode->addTbFWQMsgMy(*fwqNode->getTbFWQRUl(7));
    EXPECT_EQ(g_GameDataMgr.SvrIp, "h7:1");
    EXPECT_EQ(pf::settings().getInt("SVMySv2", -1), 2);
}

}  // namespace
