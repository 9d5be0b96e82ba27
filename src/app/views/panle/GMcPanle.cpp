/*
 * Builds the command panel and turns its text fields into request_cmdMsg calls. The confirm button
 * reads controller c2: page 1 goes to mail(), anything else to direct(), where c1 picks the
 * command. Input lives in the widgets and is parsed on each press, so blank or malformed text has
 * to be handled in the command methods. The state kept between presses is the looked-up name,
 * which lookUp() sets when its answer arrives and which goodsOrDrop() demands before it sends.
 */
#include "app/views/panle/GMcPanle.h"

#include <charconv>
#include <cmath>

#include "app/common/cfgMsg.h"
#include "app/control/uiLink.h"
#include "app/common/vemo_GButton.h"
#include "app/control/uiPorts.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

std::unique_ptr<GMcPanle> g_GMcPanle;

namespace gmPanle {
std::string trim(const std::string& text) {
    const auto b = text.find_first_not_of(" \t\r\n");
    // Text of blanks alone ends here; past this test a non-blank character exists, so the search
    // from the back must succeed too and e is at least b. For " 12 " b is 1 and e is 2, giving
    // "12".
    if (b == std::string::npos) return {};
    const auto e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}
std::optional<double> number(const std::string& text) {
    const std::string t = trim(text);
    if (t.empty()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text has to be the number: "12a" parses as 12 but stops before the "a" and is
    // refused. from_chars also reads "inf" and "nan", which isfinite turns away, and it takes no
    // leading plus, so "+5" gives nullopt.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}
// Pieces that are no number are skipped without leaving a gap, so later ones move up: "1_x_3"
// gives {1, 3}. A "_" at the end yields one more, empty piece, which is dropped the same way.
std::vector<double> splitNumbers(const std::string& text) {
    std::vector<double> out;
    if (text.empty()) return out;
    size_t at = 0;
    while (true) {
        const size_t cut = text.find('_', at);
        if (auto n = number(text.substr(at, cut == std::string::npos ? std::string::npos : cut - at))) out.push_back(*n);
        if (cut == std::string::npos) break;
        at = cut + 1;
    }
    return out;
}
}  // namespace gmPanle

namespace {
using gmPanle::number;
using gmPanle::trim;

void tip(const std::string& text, std::optional<int> colour = std::nullopt) {
    if (colour)
        uiTip(text, *colour);
    else
        uiTip(text);
}
// Builds a table with keys from 1, so {7, 9} becomes 1 to 7 and 2 to 9.
Value list(const std::vector<double>& items) {
    Value v = Value::table();
    int i = 0;
    for (double x : items) v.set(++i, Value(x));
    return v;
}
Value listText(const std::string& s) {
    Value v = Value::table();
    v.set(1, Value(s));
    return v;
}
double ownId() { return g_GameDataMgr.userid.asNumber(0); }
// Does nothing while g_svSendMsgControl is empty. Note the order: s1, which carries the mail text,
// comes after the callback.
void send(const char* cmd, Value v1, Value v2 = {}, Value v3 = {}, Cb cb = {}, Value s1 = {}) {
    if (g_svSendMsgControl) g_svSendMsgControl->request_cmdMsg(Value(cmd), std::move(v1), std::move(v2), std::move(v3), std::move(cb), std::move(s1));
}
// The keys of a configuration table in its order.
std::vector<Value> keysOf(const char* table) {
    std::vector<Value> keys;
    const Value t = getCfgMsg(table);
    if (const auto* tb = t.tbl()) tb->forEach([&](const Value& k, const Value&) { keys.push_back(k); });
    return keys;
}
Cb sentTip() {
    return [](const std::vector<Value>&) { tip("发送成功"); };
}
}  // namespace

// A missing panel or child reads as empty text, so callers treat it just like a field left blank.
std::string GMcPanle::field(const std::string& name) const {
    auto w = panel_ ? panel_->getChild(name) : nullptr;
    return w ? w->text() : std::string();
}
void GMcPanle::setField(const std::string& name, const std::string& text) {
    if (auto w = panel_ ? panel_->getChild(name) : nullptr) w->setText(text);
}
// Falls back to page 0 when the controller is absent, which in confirm() means the goods and drop
// command.
int GMcPanle::page(const char* controller) const {
    auto c = panel_ ? panel_->getController(controller) : nullptr;
    return c ? c->selectedIndex() : 0;
}

void GMcPanle::openWnd() {
    if (!gmEntryShown()) return;
    // Any earlier panel is disposed before a new one is built, so reopening starts with fresh
    // fields and two panels never overlap.
    closeWnd();
    auto root = g_GameDataMgr.rootObj;
    if (!root) return;
    auto& reg = pf::ui::PackageRegistry::instance();
    if (!reg.hasPackage("d_GM")) reg.addPackage("d_GM");
    auto built = pf::ui::UIRoot::createObject("d_GM", "item_gm");
    panel_ = built ? built->asCom() : nullptr;
    if (!panel_) return;
    panel_->setName("item_gm");
    root->addChild(panel_);
    panel_->setPosition(0, 0);
    // Binds a child to a plain callback, dropping the widget and tag arguments that none of these
    // handlers need.
    auto on = [this](const std::string& child, std::function<void()> fn) {
        g_SetBtnOne(panel_, child, Value(1), [fn = std::move(fn)](const std::shared_ptr<pf::ui::Widget>&, const Value&) { fn(); });
    };
    on("clockBtn", [] {
        if (g_GMcPanle) g_GMcPanle->closeWnd();
    });
    on("quedingBtn", [this] { confirm(); });
    on("getNameBtn", [this] { lookUp(); });
    on("playerExp", [] { send("exp", {}); });
    on("mapAdd", [] { send("fuben", {}); });
    // Sends one request per key of role_D, so the number of messages grows with the table.
    on("playerAllhero", [] {
        for (const Value& k : keysOf("role_D")) send("openHero", Value(ownId()), k);
    });
    on("playerallSkill", [] {
        // Uses the argument layout of page 2 in direct(): skill key, then the place of textNum,
        // then the place of textDropID as a list.
        for (const Value& k : keysOf("roleSkill_D")) send("openHeroSkill", k, Value(1), list({4}));
    });
    // On c2 page 0 these buttons send at once to the own id; on the mail page they just fill in
    // the goods id and leave the amount to textNum. So jb2 sends 5000 of 11000002 on page 0, but
    // on page 1 writes 11000002 into textGoods.
    const double diamonds[] = {-100, -500, -3610}, coins[] = {1000, 5000, 10000};
    for (int i = 0; i < 3; ++i) {
        on("zs" + std::to_string(i + 1), [this, q = diamonds[i]] {
            if (page("c2") == 0)
                send("getGoods", Value(ownId()), Value(11000001), list({q}));
            else
                setField("textGoods", "11000001");
        });
        on("jb" + std::to_string(i + 1), [this, q = coins[i]] {
            if (page("c2") == 0)
                send("getGoods", Value(ownId()), Value(11000002), list({q}));
            else
                setField("textGoods", "11000002");
        });
    }
    on("djz", [this] { setField("textGoods", "12000010"); });
    // The mode and command pages (the package binds no button to a controller).
    for (int p : {0, 1})
        on("c2Page" + std::to_string(p), [this, p] {
            if (auto c = panel_->getController("c2")) c->setSelectedIndex(p);
        });
    // These are the pages direct() has a command for; 4 and 6 have none and fall into its default
    // branch.
    for (int p : {0, 1, 2, 3, 5, 7})
        on("c1Page" + std::to_string(p), [this, p] {
            if (auto c = panel_->getController("c1")) c->setSelectedIndex(p);
        });
    const char* amounts[] = {"1", "10", "100", "500", "1000", "5000"};
    for (int i = 0; i < 6; ++i) on("btnNum" + std::to_string(i + 1), [this, a = amounts[i]] { setField("textNum", a); });
    // The check boxes keep their state as their own text, "1" for on; mail() reads this one to
    // choose between mailAllCmd and mailCmd.
    on("checkBtn", [this] { setField("checkBtn", field("checkBtn") == "1" ? "0" : "1"); });
    on("checkBtn1", [this] { toggle("checkBtn1", "checkBtn2", 1); });
    on("checkBtn2", [this] { toggle("checkBtn2", "checkBtn1", 20); });
}

void GMcPanle::closeWnd() {
    if (panel_ && !panel_->isDisposed()) panel_->dispose();
    panel_.reset();
}

// Switching one box on clears the other, so the pair never ends up both on through these buttons.
// The template text is written to "dec" on switching off as well, replacing what was typed there,
// provided mail_D has a row of this kind.
void GMcPanle::toggle(const char* box, const char* other, int mailKind) {
    const bool on = field(box) != "1";
    setField(box, on ? "1" : "0");
    if (on) setField(other, "0");
    // The first row of mail_D of that kind, in the table's order.
    const Value t = getCfgMsg("mail_D");
    std::optional<std::string> text;
    if (const auto* tb = t.tbl())
        tb->forEach([&](const Value&, const Value& row) {
            // A row without nType counts as -1 and matches neither kind; once text is set, even to
            // an empty string, later rows are ignored.
            if (!text && row.get("nType").asNumber(-1) == mailKind) text = row.get("value3").asString();
        });
    if (text) setField("dec", *text);
}

void GMcPanle::lookUp() {
    const std::string id = trim(field("playerID"));
    if (id.empty()) {
        tip("请输入ID");
        return;
    }
    auto panel = panel_;
    const auto n = number(id);
    // An id that is no number goes out as nil. The callback holds the panel it was asked from and
    // compares it with the current one, so an answer that arrives after closing or reopening
    // changes nothing.
    send("getName", n ? Value(*n) : Value(), {}, {}, [this, panel, id](const std::vector<Value>& v) {
        if (panel_ != panel) return;
        const Value name = v.empty() ? Value() : v.front();
        const std::string text = name.isString() || name.isNumber() ? name.asString() : std::string();
        setField("name", text);
        tip("玩家名字：" + text, 22);
        // An empty name, or one that is neither string nor number, withdraws the earlier look-up,
        // so goodsOrDrop() refuses until a new one succeeds.
        if (text.empty()) {
            name_.reset();
            nameId_.clear();
        } else {
            name_ = text;
            nameId_ = id;
        }
    });
}

// Blank or non-numeric text falls back to the own id; goodsOrDrop() tests the sign of the result
// itself.
double GMcPanle::target() const {
    const auto n = number(field("playerID"));
    return n ? *n : ownId();
}

void GMcPanle::confirm() {
    if (page("c2") == 1) return mail();
    direct(page("c1"));
}

void GMcPanle::goodsOrDrop() {
    if (!name_) {
        tip("请获取玩家名字");
        return;
    }
    const std::string goods = trim(field("textGoods")), drop = trim(field("textDropID"));
    bool sent = true;
    // Goods win when both fields are filled, and the drop id is then ignored. Goods text that is
    // no number is sent as 0, and a missing amount as an empty table.
    if (!goods.empty()) {
        const auto q = number(field("textNum"));
        send("getGoods", Value(target()), Value(number(goods).value_or(0)), q ? list({*q}) : Value::table());
    } else if (!drop.empty()) {
        const double t = target();
        // A drop for another player travels as a mail of kind 800, while one for the own account
        // uses getDropID, which carries no user id.
        if (t > 0 && t != ownId())
            send("mailCmd", Value(t), Value(800), list({number(drop).value_or(0)}), sentTip());
        else
            send("getDropID", {}, Value(number(drop).value_or(0)));
    } else {
        tip("请物品输入ID");
        sent = false;
    }
    // One look-up serves one confirm, even when nothing was sent. In that case playerID stays
    // filled, so the name can be fetched again without retyping.
    name_.reset();
    nameId_.clear();
    setField("name", "");
    if (sent) setField("playerID", "");
}

// The fields change meaning with the page: textDropID is a single value on pages 2 and 3 but a "_"
// separated list on page 7. A page that returns early for want of an id keeps playerID, while a
// sent command clears it.
void GMcPanle::direct(int p) {
    if (p == 0) return goodsOrDrop();
    const auto id = number(field("textGoods"));
    const auto count = number(field("textNum"));
    const auto colour = number(field("textDropID"));
    switch (p) {
        case 1:
            if (!id) return;
            send("openHero", Value(target()), Value(*id));
            break;
        case 2:
            if (!id) return;
            send("openHeroSkill", Value(*id), Value(count.value_or(1)), list({colour.value_or(1)}));
            break;
        case 3:
            if (!id) return;
            send("getEqu", Value(*id), Value(count.value_or(1)), list({colour.value_or(1)}));
            break;
        case 5:
            if (!id) return;
            send("getRune", Value(*id), Value(count.value_or(1)));
            break;
        case 7:
            // Unlike the pages above, this one needs no id: blank fields go out as 0, 0 and an
            // empty list.
            send("getPet", Value(id.value_or(0)), Value(count.value_or(0)),
                 list(gmPanle::splitNumbers(field("textDropID"))));
            break;
        default:
            return;
    }
    setField("playerID", "");
}

void GMcPanle::mail() {
    const std::string id = trim(field("playerID"));
    if (id.empty()) {
        tip("请输入ID");
        return;
    }
    const char* cmd = field("checkBtn") == "1" ? "mailAllCmd" : "mailCmd";
    const std::string text = field("dec");
    // The kind is settled in steps: a ticked box gives 101, a positive goods id overrides that
    // with 301, and failing goods a positive drop id gives 800. With goods 5, amount 2 and a box
    // ticked, the mail is kind 301 with items {5, 2}.
    std::optional<int> kind;
    if (field("checkBtn1") == "1" || field("checkBtn2") == "1") kind = 101;
    Value items = Value::table();
    const auto goods = number(field("textGoods"));
    const auto drop = number(field("textDropID"));
    if ((goods && *goods > 0) || (drop && *drop > 0)) {
        const auto q = number(field("textNum"));
        if (!q) {
            tip("请输入数量");
            return;
        }
        if (goods && *goods > 0) {
            kind = 301;
            items = list({*goods, *q});
        } else {
            kind = 800;
            items = list({*drop});
        }
    }
    Value lines;
    if (!text.empty()) {
        lines = listText(text);
        // Text alone is enough for a mail; a kind chosen earlier stays, so an item mail carries
        // the text along.
        if (!kind) kind = 101;
    }
    // No box, item or text means there is nothing to send, and the method ends without a tip.
    if (!kind) return;
    if (*kind == 101) items = Value::table();
    // The schema carries the user id as a number; a text that is none goes as 0.
    send(cmd, Value(number(id).value_or(0)), Value(*kind), items, sentTip(), lines);
    name_.reset();
}

PF_REGISTER_MODULE("app.views.panle.GMcPanle", [] {
    registerFeature("g_GMcPanle").store(g_GMcPanle).offer(ports::g_GMcPanle.openWnd, [] {
        if (g_GMcPanle) g_GMcPanle->openWnd();
    });
});
