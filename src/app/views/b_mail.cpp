/*
 * Draws a list of mails beside a detail panel and sends the claim for an attachment.
 * initMailListWnd sorts the store into the snapshot mailTbMsg, and a row is then known by its
 * position in it, counted from 1. Drawing goes from position to id and from id to the record now
 * in g_mailMsg, so a claim can show while the order stays fixed until the next rebuild. A touch
 * runs touchMailList, which fills the panel through setPanle; the panel's button leads to
 * getMailContorl, which marks the mail, redraws it and sends the request.
 */
#include "app/views/b_mail.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/mailMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/fubenViewUtil.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

namespace {

using namespace fubenView;

// For this type goodsID is a key of chongzhi_D, which supplies both the title and the tile.
constexpr int64_t kDropPackType = 10;
constexpr int64_t kNumberTextType = 700;
constexpr int64_t kNamedTileType = 3;
constexpr const char* kGiftPackIcon = "ui://y_goods/libao";

// Types whose goodsID goes to setDropIDList, which gets the whole tile list; other types get one
// tile built in setPanle.
bool isDropType(int64_t t) { return t == 100 || t == 101 || t == 700 || t == 4; }

Value mailRow(const Value& mail) { return getCfgMsg(Value("mail_D"), mail.get("cfgID")); }
int64_t dropTypeOf(const Value& mail) { return num(mailRow(mail).get("dropType")); }
bool hasAttachment(const Value& mail) { return num(mail.get("goodsID")) > 0; }
bool claimed(const Value& mail) { return num(mail.get("status")) == 1; }

// Element i (from 1) of a list field.
Value elem(const Value& list, int i) { return list.isTable() ? list.get(Value(i)) : Value(); }

// The caller picks the mail_D column: rows pass "title", the panel "value2". A mail of
// kDropPackType ignores the column and shows the same name in both places.
std::string titleOf(const Value& mail, const char* column) {
    if (dropTypeOf(mail) == kDropPackType)
        return str(getCfgMsg(Value("chongzhi_D"), mail.get("goodsID")).get("name"));
    return str(mailRow(mail).get(column));
}

// A null component or a missing child is skipped, so callers need no checks of their own.
void setText(const std::shared_ptr<pf::ui::Component>& c, const std::string& name, const std::string& t) {
    if (auto w = c ? c->getChild(name) : nullptr) w->setText(t);
}

}  // namespace

std::vector<Value> sortedMails(const Value& table) {
    struct Keyed {
        int64_t status, id;
        Value record;
    };
    // The sort fields are read once into Keyed, so the comparator works on plain integers. Entries
    // that are not tables are dropped, and a table that is not one gives an empty result.
    std::vector<Keyed> keyed;
    if (table.isTable())
        for (const auto& [key, rec] : table.tablePtr()->entries())
            if (rec.isTable()) keyed.push_back({num(rec.get("status")), num(rec.get("id")), rec});
    // Mails given as status/id 1/9, 0/3 and 0/7 come out as 0/7, 0/3, 1/9.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.status != b.status) return a.status < b.status;
        return a.id > b.id;
    });
    std::vector<Value> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(std::move(k.record));
    return out;
}

std::string mailBody(const Value& mail) {
    const Value row = mailRow(mail);
    if (num(row.get("dropType")) == kNumberTextType) {
        const Value first = elem(mail.get("goodsMsg"), 1);
        return g_inalienContentByTbNumber(str(row.get("value3")), {"x", "y"},
                                          {first.isNil() ? Value(0) : first},
                                          std::string("#00FF00"));
    }
    // This fixed text stands ahead of strDec and value3 but behind the test for type 700 above,
    // which has already returned.
    if (GshenheTyep.isNumber() && GshenheTyep.asNumber() == 2 && num(mail.get("cfgID")) == 3)
        return "您的邮件";
    // Only a string counts as a server text; a number or a missing element falls through to the
    // configured value3.
    const Value dec = elem(mail.get("strDec"), 1);
    if (dec.isString()) return dec.asString();
    return str(row.get("value3"));
}

void b_mail::initWnd() {
    if (auto list = std::dynamic_pointer_cast<pf::ui::List>(child("mialList"))) {
        list->setVirtual();
        // The list counts rows from 0 and mailTbMsg positions start at 1, hence i + 1.
        list->setItemRenderer(
            whileAlive([this](int i, const WidgetPtr& row) { setListItemOne(row, i + 1); }));
    }
    g_SetBtnOne(rootLayout, "closeBtn", Value(), bound([this] { close(); }));
    on(ports::b_mail.reloadWnd, [this] { reloadWnd(); });
    on(ports::b_mail.setMailOne, [this](const Value& id) { setMailOne(id); });
}

void b_mail::openWnd(const std::vector<Value>&) {
    mailTbMsg.clear();
    curIndex = 0;
    if (g_mailMsg && !g_mailMsg->init) {
        // Set before the request goes out, so another opening takes the reloadWnd path below even
        // if no answer has come yet.
        g_mailMsg->init = true;
        // Zero rows match the mailTbMsg cleared above; the renderer would find no mail for a
        // position.
        if (auto list = std::dynamic_pointer_cast<pf::ui::List>(child("mialList"))) list->setNumItems(0);
        if (auto panel = childCom("decPanle")) setPage(panel, "c2", 1);
        if (g_svSendMsgControl) g_svSendMsgControl->request_mail(Value(0));
        return;
    }
    reloadWnd();
}

void b_mail::closeWnd() {
    if (g_mailMsg) g_mailMsg->setMailNum(Value(0));
    ports::g_gNodeConTrol.showNewNumberNode("mail", Value(0));
}

void b_mail::reloadWnd() { initMailListWnd(); }

void b_mail::initMailListWnd() {
    // The snapshot must be replaced before the row count is set, because the renderer looks up
    // mailTbMsg by position.
    mailTbMsg = sortedMails(g_mailMsg ? g_mailMsg->getTbMailMsg() : Value());
    curIndex = 0;
    auto list = std::dynamic_pointer_cast<pf::ui::List>(child("mialList"));
    if (list) {
        list->setNumItems(static_cast<int>(mailTbMsg.size()));
        list->refreshVirtualList();
    }
    if (mailTbMsg.empty()) {
        if (auto panel = childCom("decPanle")) setPage(panel, "c2", 1);
        return;
    }
    // Selects the first mail once the rows are there, since touchMailList marks the rows it finds
    // in the list.
    touchMailList(1);
}

void b_mail::setListItemOne(const WidgetPtr& row, int64_t position) {
    auto com = row ? row->asCom() : nullptr;
    if (!com || position < 1 || position > static_cast<int64_t>(mailTbMsg.size())) return;
    // The position travels with the widget: touchMailList and setMailOne read it back to learn
    // which mail a row shows.
    com->setData(Value(position));
    const Value id = mailTbMsg[static_cast<size_t>(position - 1)].get("id");
    // Read again from the store by id rather than from the snapshot, whose record may predate a
    // claim.
    const Value mail = g_mailMsg ? g_mailMsg->getTbMailMsg(id) : Value();
    if (!mail.isTable()) return;
    setText(com, "mailName", titleOf(mail, "title"));
    setText(com, "mailTime", getStrTime(num(mail.get("nTime"))));
    setPage(com, "c1", 0);  // a drawn row shows unselected
    setPage(com, "c2", claimed(mail) ? 1 : 0);
    g_SetBtnOne(com, "", Value(position), bound([this](const Value& p) { touchMailList(num(p)); }),
                com);
}

void b_mail::touchMailList(int64_t position) {
    if (position < 1 || position > static_cast<int64_t>(mailTbMsg.size())) return;
    auto list = std::dynamic_pointer_cast<pf::ui::List>(child("mialList"));
    if (list)
        for (const auto& row : list->children()) {
            const int64_t p = row ? num(row->data()) : 0;
            // Clearing comes before marking, so touching the selected row again leaves it
            // selected: with curIndex 3 and position 3, c1 goes to 0 and then to 1.
            if (p == curIndex) setPage(row, "c1", 0);
            if (p == position) setPage(row, "c1", 1);
        }
    // Changed after the loop, which still needs the old value to find the row to clear.
    curIndex = position;
    const Value id = mailTbMsg[static_cast<size_t>(position - 1)].get("id");
    setPanle(g_mailMsg ? g_mailMsg->getTbMailMsg(id) : Value());
}

void b_mail::setPanle(const Value& mail) {
    auto panel = childCom("decPanle");
    if (!panel || !mail.isTable()) return;
    setText(panel, "text_name", titleOf(mail, "value2"));
    setText(panel, "text_time_1", g_getTimeDate(num(mail.get("nTime"))));
    // Server texts show as plain text; only the configured text of drop type 700 carries
    // the colour markup around its numbers.
    const bool marked = dropTypeOf(mail) == kNumberTextType;
    // One of the two text widgets is shown and the other is hidden and blanked, so no text of an
    // earlier mail stays behind.
    if (auto plain = panel->getChild("text_msg")) {
        plain->setVisible(!marked);
        plain->setText(marked ? std::string() : mailBody(mail));
    }
    if (auto rich = panel->getChild("text_msgRich")) {
        rich->setVisible(marked);
        rich->setText(marked ? mailBody(mail) : std::string());
    }
    const bool attached = hasAttachment(mail), done = claimed(mail);
    auto button = panel->getChild("Button");
    // The claim button needs an attachment that is still unclaimed.
    if (button) button->setVisible(attached && !done);
    if (!attached) {
        setPage(panel, "c1", 0);
        setPage(panel, "c2", 1);
        return;
    }
    setPage(panel, "c1", done ? 1 : 0);
    if (!done) setPage(panel, "c2", 0);
    // The handler carries the mail's id, not its position, so the claim does not depend on the
    // order of the list.
    if (button && !done)
        g_SetBtnOne(panel, "Button", mail.get("id"), bound([this](const Value& id) { getMailContorl(id); }));
    auto tiles = std::dynamic_pointer_cast<pf::ui::List>(panel->getChild("listView"));
    if (!tiles || !g_gNodeConTrol) return;
    const int64_t type = dropTypeOf(mail);
    if (isDropType(type)) {
        g_gNodeConTrol->setDropIDList(mail.get("goodsID"), tiles, done);
        return;
    }
    // Tiles of the previously shown mail are returned to the pool first, leaving the list with the
    // one tile added here.
    tiles->removeChildrenToPool();
    auto tile = tiles->addItemFromPool();
    DropEntry e;
    if (type == kNamedTileType) {
        e.name = Value(str(mailRow(mail).get("title")));
        e.addNumber = Value(1);
    } else if (type == kDropPackType) {
        const Value pack = getCfgMsg(Value("chongzhi_D"), mail.get("goodsID"));
        e.name = pack.get("name");
        e.yanse = pack.get("yanse");
        e.path = Value(kGiftPackIcon);
        e.addNumber = Value(1);
    } else {
        // An ordinary item: goodsID is the item itself and element 2 of goodsMsg its amount.
        e.id = mail.get("goodsID");
        e.addNumber = elem(mail.get("goodsMsg"), 2);
    }
    g_gNodeConTrol->setGoodsListViewItem1(e, tile ? tile->asCom() : nullptr, done);
}

void b_mail::getMailContorl(const Value& mailId) {
    const Value mail = g_mailMsg ? g_mailMsg->getTbMailMsg(mailId) : Value();
    // Stops a claim for an unknown mail or one whose status has left 0. A table here also implies
    // that g_mailMsg is set, so the next line uses it unchecked.
    if (!mail.isTable() || num(mail.get("status")) != 0) return;
    // Marked before setMailOne, which redraws the row and panel from the store, and without
    // waiting for the answer.
    g_mailMsg->markClaim(mailId);
    setMailOne(mailId);
    // The callback captures nothing of the window, so the tip does not depend on the screen still
    // being open.
    if (g_svSendMsgControl)
        g_svSendMsgControl->request_mail(Value(1), mailId, [](const std::vector<Value>&) { uiTip("领取物品"); });
}

void b_mail::setMailOne(const Value& mailId) {
    auto list = std::dynamic_pointer_cast<pf::ui::List>(child("mialList"));
    // Finds rows by id through their stored position, as a mail's place in the list is not known
    // here. Rows the list does not hold now are left to the renderer.
    if (list)
        for (const auto& row : list->children()) {
            const int64_t p = row ? num(row->data()) : 0;
            if (p >= 1 && p <= static_cast<int64_t>(mailTbMsg.size()) &&
                mailTbMsg[static_cast<size_t>(p - 1)].get("id") == mailId)
                setListItemOne(row, p);
        }
    if (curIndex >= 1 && curIndex <= static_cast<int64_t>(mailTbMsg.size()) &&
        mailTbMsg[static_cast<size_t>(curIndex - 1)].get("id") == mailId)
        setPanle(g_mailMsg ? g_mailMsg->getTbMailMsg(mailId) : Value());
}

// Ties the class to the feature mailScreen under the same name as the module registered below.
void registerMailScreen() { registerFeature("mailScreen").screen<b_mail>("app.views.b_mail"); }

PF_REGISTER_MODULE("app.views.b_mail", [] { registerMailScreen(); });
