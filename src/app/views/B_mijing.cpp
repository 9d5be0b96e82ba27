/*
 * Joins the run record's entry for a spot with its mijing_D row, draws the result, and turns a tap
 * into request 10 after two local checks. The tap itself changes nothing: the spot, the pick count
 * and the log move when the port showStatusAnima reports a completed pick. openWnd sums the pick
 * count from the record and showStatusAnima then adds one per answer, so the record has to be
 * updated before the port is called.
 */
#include "app/views/B_mijing.h"

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/svNumber.h"
#include "app/control/getNameConTrol.h"
#include "app/control/iconConTrol.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/fubenViewUtil.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

namespace {

using namespace fubenView;

constexpr int kPictureKind = 2;

// A missing record or an entry that is not a table comes back as nil, so callers need only test
// isTable().
Value spotOf(int spot) {
    const Value entry = g_fubenMsg ? g_fubenMsg->getfubenTbMjItemInfo(spot) : Value();
    return entry.isTable() ? entry : Value();
}
Value rowOf(const Value& entry) { return getCfgMsg(Value("mijing_D"), entry.get(Value("cfgID"))); }
// What a spot still holds: maxNum of the row less haveNums of the entry, so 5 and 2 leave 3.
int64_t left(const Value& entry) {
    return num(rowOf(entry).get(Value("maxNum"))) - num(entry.get(Value("haveNums")));
}
CfgItemInfo itemOf(const Value& row) {
    return g_getNameConTrol ? g_getNameConTrol->getAllMsg(row.get(Value("cailID")).asNumber(0)) : CfgItemInfo{};
}

}  // namespace

void B_mijing::initWnd() {
    on(ports::B_mijing.showStatusAnima, [this](const Value& spot) { showStatusAnima(num(spot)); });
}

void B_mijing::openWnd(const std::vector<Value>&) {
    picks_ = 0;
    for (int k = 1; k <= kSpots; ++k) {
        setItem(k);
        // The picks made are the sum over the spots: haveNums of 2, 0, 1, 0, 0 and 3 give 6. A
        // count that svCount rejects adds nothing.
        picks_ += static_cast<int>(svCount(static_cast<double>(num(spotOf(k).get(Value("haveNums")))), "haveNums")
                                       .value_or(0));
    }
    setCount();
    showLog();
}

void B_mijing::setItem(int spot) {
    auto item = child("item" + std::to_string(spot));
    if (!item) return;
    const Value entry = spotOf(spot);
    item->setVisible(entry.isTable());
    if (!entry.isTable()) return;
    const Value row = rowOf(entry);
    if (auto t = sub(item, "titleNum")) t->setText(std::to_string(left(entry)));
    if (auto t = sub(item, "title")) {
        t->setText(str(row.get(Value("name"))));
        g_setTextColor(t, G_tb_TextColor.get(num(itemOf(row).quality)).value_or(1));
    }
    // For nType 2 the row's icon is a page number of c2; for other rows it is a name that
    // getMinjingIcon resolves, shown on page 0.
    if (num(row.get(Value("nType"))) == kPictureKind) {
        setPage(item, "c2", static_cast<int>(num(row.get(Value("icon")))));
    } else {
        if (auto icon = sub(item, "icon")) icon->setIcon(iconConTrol::getMinjingIcon(str(row.get(Value("icon")))));
        setPage(item, "c2", 0);
    }
    // setItem runs again after a pick, so the earlier listener has to go first; otherwise one tap
    // would send several requests.
    item->clearClick();
    item->addClickListener(whileAlive([this, spot](const WidgetPtr&) { touchItem(spot); }));
}

void B_mijing::touchItem(int spot) {
    // The spot is checked before the total, so an empty spot gives its own tip even when all picks
    // are used.
    if (left(spotOf(spot)) <= 0) {
        uiTip("此处已无药材");
        return;
    }
    if (picks_ >= kMaxPicks) {
        uiTip("你的次数已用完");
        return;
    }
    if (g_svSendMsgControl) g_svSendMsgControl->request_geFubenMsg(Value(10), Value(spot));
}

void B_mijing::setCount() {
    if (auto t = child("countText")) t->setText("可采摘10次（" + std::to_string(picks_) + "）");
}

void B_mijing::showLog() {
    for (int i = 1; i <= kLogLines; ++i)
        if (auto t = child("textItem" + std::to_string(i)))
            t->setText(static_cast<size_t>(i) <= log_.size() ? log_[static_cast<size_t>(i - 1)] : "");
}

void B_mijing::showStatusAnima(int64_t spot) {
    // Values outside 1..6 are dropped here, which also keeps the cast to int in range.
    if (spot < 1 || spot > kSpots) return;
    const int k = static_cast<int>(spot);
    auto item = child("item" + std::to_string(k));
    const Value row = rowOf(spotOf(k));
    const CfgItemInfo got = itemOf(row);
    const std::string count = "x" + std::to_string(num(row.get(Value("getNums"))));
    if (auto icon = sub(item, "endIcon")) icon->setIcon(got.icon);
    if (auto t = sub(item, "endNums")) t->setText(count);
    if (auto c = item ? item->asCom() : nullptr)
        if (auto t = c->getTransition("t0")) t->play();
    // Reads the remaining number from the record again, while picks_ is advanced by hand because
    // only openWnd sums the record.
    setItem(k);
    ++picks_;
    setCount();
    setPage(item, "c1", 1);
    log_.push_back("你误入秘境踩走了：" + got.name + count);
    showLog();
}

void registerMijing() { registerFeature("mijing").screen<B_mijing>("app.views.B_mijing"); }

PF_REGISTER_MODULE("app.views.B_mijing", [] { registerMijing(); });
