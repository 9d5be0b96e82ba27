/*
 * Downloads the server list, holds it twice (a map by id and a sorted vector that supplies the
 * rows) and draws it on the component given to sv_setNode. readList fills both containers and
 * matches the two stored ids against the entries to restore the current and previous choice. A tap
 * on a row ends in addTbFWQMsgMy, which moves the choices along, writes them to the settings and
 * redraws. sv_setNode has to come before sv_InitWnd, because the drawing methods do nothing
 * without a live rootLayout.
 */
#include "app/checkUpdate/fwqNode.h"

#include <algorithm>
#include <cmath>

#include "app/checkUpdate/updatewnd.h"
#include "app/common/cclog.h"
#include "app/common/network.h"
#include "app/common/svNumber.h"
#include "app/common/tableLiteral.h"
#include "app/common/vemo_GButton.h"
#include "app/control/uiLink.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"

std::unique_ptr<FwqNode> fwqNode;

namespace {

// Accepts a number or numeric text, so 12 and "12" both name server 12, while 12.5 gives nothing
// and readList skips that entry.
std::optional<int64_t> wholeKey(const Value& k) {
    std::optional<double> n = k.isString() ? textToNumber(k.asString()) : k.toNumber();
    if (!n || *n != std::floor(*n)) return std::nullopt;
    return svId(*n, "server list key");
}

// The id comes from the list key, not from a field of the entry; an absent ip or name becomes
// empty text.
SvRecord recordOf(int64_t id, const Value& e) {
    SvRecord r;
    r.svID = id;
    r.status = e.get("status").asInt();
    r.ip = e.get("ip").isNil() ? std::string() : e.get("ip").toString();
    r.name = e.get("name").isNil() ? std::string() : e.get("name").toString();
    r.bNew = e.get("bNew").asInt();
    r.rank = e.get("index").asNumber();
    r.cCreate = e.get("cCreate");
    return r;
}

std::shared_ptr<pf::ui::Component> com(const std::shared_ptr<pf::ui::Widget>& w) {
    return w ? w->asCom() : nullptr;
}

void selectPage(const std::shared_ptr<pf::ui::Component>& c, const char* name, int page) {
    if (!c) return;
    if (auto ctrl = c->getController(name)) ctrl->setSelectedIndex(page);
}

}  // namespace

std::string listServerAddress() { return pf::settings().getString("listSvrIp", "https://127.0.0.1:8096"); }

// -1 means that no choice is stored; readList tests for it.
void FwqNode::readStored() {
    SVMySv1 = pf::settings().getInt("SVMySv1", -1);
    SVMySv2 = pf::settings().getInt("SVMySv2", -1);
}

void FwqNode::sendSv(std::function<void()> callback) {
    const std::string file = g_Cfg.isAndroid() ? "serverlistAndroid.lua" : "serverlist.lua";
    HttpGet(serverHttpRoot(listServerAddress()) + file,
            [callback = std::move(callback)](const std::optional<std::string>& body, bool ok) {
                // The global is tested because the answer arrives later than the call that asked
                // for it.
                if (!ok || !body || !fwqNode) return;
                if (!fwqNode->readList(*body)) return;
                if (callback) callback();
            });
}

// Parsing comes before clearing, so an unreadable text leaves the former list in place. The two
// choices and touchCfgID are not cleared: a choice missing from the new list keeps its earlier
// record.
bool FwqNode::readList(const std::string& text) {
    const Value list = g_readTableText(std::optional<std::string_view>(text));
    if (!list.isTable()) return false;
    tbFWQMsg.clear();
    TbFWQMsg.clear();
    for (const auto& [k, entry] : list.tbl()->entries()) {
        const auto id = wholeKey(k);
        if (!id || !entry.isTable()) continue;
        const SvRecord r = recordOf(*id, entry);
        setTbFWQMsg(*id, r);
        TbFWQMsg.push_back(r);
        // Read again for each entry because setTbFWQMsgMy writes the settings inside this loop:
        // once entry 0 is taken as the default, SVMySv1 is 0 and no longer -1 for the next entry.
        readStored();
        // With nothing stored, entry 0 becomes the current choice and is saved; with 7 stored,
        // only entry 7 does. If both stored ids are equal, only slot 1 is filled.
        if (*id == SVMySv1 || (SVMySv1 == -1 && *id == 0)) {
            touchCfgID = *id;
            setTbFWQMsgMy(1, r);
        } else if (*id == SVMySv2) {
            setTbFWQMsgMy(2, r);
        }
    }
    // Lower rank first, then lower status, then higher id: with equal rank and status, server 8
    // stands before server 3.
    std::sort(TbFWQMsg.begin(), TbFWQMsg.end(), [](const SvRecord& a, const SvRecord& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.status != b.status) return a.status < b.status;
        return a.svID > b.svID;
    });
    // This fallback only marks the first row. It fills no slot, so getCurSVID still asks the
    // player to choose.
    if (!TbFWQMsg.empty() && !touchCfgID) touchCfgID = TbFWQMsg.front().svID;
    return true;
}

std::optional<SvRecord> FwqNode::getTbFWQRUl(int64_t SvID) const {
    auto it = tbFWQMsg.find(SvID);
    if (it == tbFWQMsg.end()) return std::nullopt;
    return it->second;
}

void FwqNode::setTbFWQMsg(int64_t id, const SvRecord& record) { tbFWQMsg[id] = record; }

// Slots are numbered from 1 here and from 0 in the array; other numbers are ignored. Slot 1 also
// sets the address in g_GameDataMgr.
void FwqNode::setTbFWQMsgMy(int index, const SvRecord& record) {
    if (index != 1 && index != 2) return;
    tbFWQMsgMy[static_cast<size_t>(index - 1)] = record;
    pf::settings().setInt(index == 1 ? "SVMySv1" : "SVMySv2", record.svID);
    if (index == 1) g_GameDataMgr.SvrIp = record.ip;
}

std::optional<SvRecord> FwqNode::getTbFWQMsgMy(int index) const {
    if (index != 1 && index != 2) return std::nullopt;
    return tbFWQMsgMy[static_cast<size_t>(index - 1)];
}

void FwqNode::maintenanceTip() const {
    uiTip("服务器停服维护中..可加Q群：" + pf::settings().getString("qqGroupNumber"));
}

// With current 5 and previous 2, picking 9 leaves 9 and 5 both in the slots and in the settings; 2
// is dropped.
void FwqNode::addTbFWQMsgMy(const SvRecord& tbMsg) {
    auto root = rootLayout.lock();
    selectPage(root, "c5", 0);
    uiTip("你选择了：" + tbMsg.name);
    g_GameDataMgr.SvrIp = tbMsg.ip;
    // Picking the current server again stops here, after its address was set, as going on would
    // put the same server in both slots.
    if (tbMsg.svID == SVMySv1) return;
    const int64_t former = SVMySv1;
    tbFWQMsgMy[1] = tbFWQMsgMy[0];
    tbFWQMsgMy[0] = tbMsg;
    touchCfgID = tbMsg.svID;
    pf::settings().setInt("SVMySv1", tbMsg.svID);
    pf::settings().setInt("SVMySv2", former);
    readStored();
    sv_InitWnd();
}

void FwqNode::sv_setNode(const std::shared_ptr<pf::ui::Component>& node) {
    // Held weakly, since this object outlives the screen that owns the component.
    rootLayout = node;
    if (!node) return;
    std::weak_ptr<pf::ui::Component> weak = node;
    g_SetBtnOne(node, "SVMySmallTouch", Value(1), [weak](const auto&, const Value&) {
        auto root = weak.lock();
        if (!root) return;
        if (auto c5 = root->getController("c5"))
            c5->setSelectedIndex(c5->selectedIndex() == 0 ? 1 : 0);
    });
}

void FwqNode::sv_InitWnd(bool) {
    readStored();
    sv_InitSvList();
    setSVMyOld(1);
    setSVMyOld(2);
    setSVMySmall();
}

void FwqNode::sv_InitSvList() {
    auto root = rootLayout.lock();
    auto list = root ? root->getChildAs<pf::ui::List>("fwqList") : nullptr;
    if (!list) return;
    list->setVirtual();
    // The renderer counts rows from 0, setMapListItemOne from 1. It is installed before the row
    // count is set.
    list->setItemRenderer([](int i, const std::shared_ptr<pf::ui::Widget>& row) {
        if (fwqNode) fwqNode->setMapListItemOne(row, i + 1);
    });
    list->setNumItems(static_cast<int>(TbFWQMsg.size()));
}

void FwqNode::setSVMyOld(int index) {
    auto root = rootLayout.lock();
    if (!root) return;
    auto row = root->getChild("svItem" + std::to_string(index));
    if (!row) return;
    const auto rec = getTbFWQMsgMy(index);
    if (!rec) {
        row->setVisible(false);
        return;
    }
    row->setVisible(true);
    setMapListItemOne(row, 0, rec);
}

void FwqNode::setSVMySmall() {
    auto root = rootLayout.lock();
    if (!root || !touchCfgID) return;
    // Looks in the freshly read list, not in the stored choice; an id that is no longer listed
    // leaves the small panel as it was.
    auto it = std::find_if(TbFWQMsg.begin(), TbFWQMsg.end(),
                           [this](const SvRecord& r) { return r.svID == *touchCfgID; });
    if (it == TbFWQMsg.end()) return;
    auto small = com(root->getChild("SVMySmall"));
    if (!small) return;
    if (auto n = small->getChild("svName")) n->setText(it->name);
    selectPage(small, "c1", static_cast<int>(it->status));
    if (auto n = small->getChild("svNameN")) n->setVisible(it->bNew == 1);
}

// A given record wins over the index. Without one, index 1 reads TbFWQMsg[0], and 0 or a number
// past the end draws nothing.
void FwqNode::setMapListItemOne(const std::shared_ptr<pf::ui::Widget>& row, int index,
                                const std::optional<SvRecord>& record) {
    auto c = com(row);
    if (!c) return;
    std::optional<SvRecord> rec = record;
    if (!rec && index >= 1 && index <= static_cast<int>(TbFWQMsg.size()))
        rec = TbFWQMsg[static_cast<size_t>(index - 1)];
    if (!rec) return;
    if (auto n = c->getChild("svName")) n->setText(rec->name);
    selectPage(c, "c1", static_cast<int>(rec->status));
    if (auto n = c->getChild("textnew")) n->setVisible(rec->bNew == 1);
    selectPage(c, "c2", touchCfgID && rec->svID == *touchCfgID ? 0 : 1);
    // The click handler keeps its own copy, because the list may be read again before the tap.
    const SvRecord chosen = *rec;
    g_SetBtnOne(
        nullptr, "", Value(1),
        [chosen](const auto&, const Value&) {
            if (!fwqNode) return;
            if (chosen.status == 0)
                fwqNode->maintenanceTip();
            else
                fwqNode->addTbFWQMsgMy(chosen);
        },
        row);
}

// The status tested is the one from the last list that contained this server.
std::optional<std::pair<int64_t, std::string>> FwqNode::getCurSVID() {
    const auto& cur = tbFWQMsgMy[0];
    if (!cur) {
        uiTip("请选择服务器");
        return std::nullopt;
    }
    if (cur->status == 0) {
        maintenanceTip();
        return std::nullopt;
    }
    return std::make_pair(cur->svID, cur->name);
}

// Loaded once per run (requireModule): the lists and choices survive a return to the start.
PF_REGISTER_MODULE("app.checkUpdate.fwqNode", [] { fwqNode = std::make_unique<FwqNode>(); });
