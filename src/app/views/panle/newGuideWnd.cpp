/*
 * Draws one tutorial step over the running interface and works out where its pointer belongs.
 * openWnd clears the previous overlay, builds a new root and finger, stores the step in tbMsg,
 * then takes a position from findTarget or from the step's row. Kinds 0 and 3 with a position get
 * the finger and frame; otherwise the finger is hidden. The skip and talk buttons act on tbMsg,
 * which closeWnd empties. atPos outlives a close, so the next finger can start where the last one
 * went.
 */
#include "app/views/panle/newGuideWnd.h"

#include <cmath>

#include "app/common/WndMgr.h"
#include "app/common/cclog.h"
#include "app/common/g_Function.h"
#include "app/common/g_global.h"
#include "app/common/gArmature.h"
#include "app/common/panleMgr.h"
#include "app/common/svNumber.h"
#include "app/common/vemo_GButton.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

std::unique_ptr<newGuideWnd> g_newGuideWnd;

namespace {

using pf::ui::Component;
using pf::ui::Widget;
using WidgetPtr = std::shared_ptr<Widget>;

constexpr const char* kPackage = "b_newGuild";
constexpr int kGlideTag = 0x6e67;
constexpr int64_t kStartHero = 90000001;
// Skipping an opening group finishes the whole opening.
constexpr int64_t kOpeningGroups = 4;

std::string text(const Value& v) { return v.isNil() ? std::string() : v.toString(); }

pf::Size visibleSize() {
    if (g_visibleSize.width > 0 && g_visibleSize.height > 0) return g_visibleSize;
    return pf::director().getVisibleSize();
}

// Splits a text such as "2_1" into the values 2 and 1, which findTarget uses up from left to
// right. Text that does not split into a table gives an empty list.
std::vector<Value> numbers(const std::string& icon) {
    std::vector<Value> out;
    const Value parts = g_inalienContentByCfgMsg(Value(icon), 1, "_");
    if (!parts.isTable()) return out;
    for (int64_t i = 1; i <= parts.len(); ++i) {
        const double n = parts.get(Value(i)).asNumber();
        // Custom data written as whole numbers compares as whole numbers.
        const bool whole = svInRange(n, SvKind::Id) && n == std::floor(n);
        out.push_back(whole ? Value(static_cast<int64_t>(n)) : Value(n));
    }
    return out;
}

std::shared_ptr<Component> com(const WidgetPtr& w) { return w ? w->asCom() : nullptr; }

// Sizes the frame, its border pieces stretched with it.
void fitFrame(const WidgetPtr& frame, double w, double h) {
    // Both ratios come from the current size, so they must be read before setSize at the end.
    // Growing a 120 x 120 frame to 240 x 60 gives 2 and 0.5, and a piece at (10, 10) moves to (20,
    // 5). A zero side skips the pieces, which avoids dividing by zero.
    auto c = com(frame);
    if (c && c->width() > 0 && c->height() > 0) {
        const double sx = w / c->width(), sy = h / c->height();
        for (const auto& piece : c->children()) {
            piece->setPosition(piece->x() * sx, piece->y() * sy);
            piece->setSize(piece->width() * sx, piece->height() * sy);
        }
    }
    frame->setSize(w, h);
}

}  // namespace

// Starts at the current window's root and lets each name replace cur with the next element. With
// "a|child|b" and "2_1" it takes the child named a, then its second child, then the child named b;
// the 1 is left unused.
std::optional<GuideTarget> newGuideWnd::findTarget(const std::string& item,
                                                   const std::string& icon) {
    const Value names = g_inalienContentByCfgMsg(Value(item), 0, "|");
    if (!names.isTable()) return std::nullopt;
    const std::vector<Value> nums = numbers(icon);
    size_t c = 1;
    // Only "child" and "childByID" draw a number. Once the list is used up, each further draw
    // yields 1.
    auto nextNumber = [&]() -> Value {
        const Value n = c <= nums.size() ? nums[c - 1] : Value(int64_t{1});
        ++c;
        return n;
    };
    WndObjPtr top = g_WndMgr ? g_WndMgr->getCurWnd() : nullptr;
    WidgetPtr cur = top ? top->rootLayout : nullptr;
    const int64_t count = names.len();
    for (int64_t i = 1; i <= count; ++i) {
        // Catches an element lost by the previous name; the check after the loop catches one lost
        // by the last name.
        if (!cur) return std::nullopt;
        const std::string name = text(names.get(Value(i)));
        if (name == "child") {
            const Value n = nextNumber();
            auto c2 = com(cur);
            // Path numbers count from 1 and getChildAt from 0, so 2 reads index 1. An index
            // outside the children gives null, which ends the walk.
            const int index = static_cast<int>(n.asInt(1)) - 1;
            cur = c2 && index >= 0 && index < c2->numChildren() ? c2->getChildAt(index) : nullptr;
        } else if (name == "childByID") {
            cur = getChildById(com(cur), nextNumber());
        } else if (name == "mainBomBtn") {
            cur = g_WndMgr ? g_WndMgr->mainBtn : nullptr;
        } else if (name == "root") {
            cur = g_GameDataMgr.rootObj;
        } else if (name == "panleWnd") {
            cur = nullptr;
            if (g_panleMgr && g_panleMgr->openPanel())
                if (auto p = g_panleMgr->getPannelwd(*g_panleMgr->openPanel())) cur = p->rootLayout;
        } else if (name == "custom") {
            // The name after "custom" is data, not a step: it is consumed here as the id to look
            // for. If the path ends first, the id is an empty string.
            ++i;
            const std::string data = i <= count ? text(names.get(Value(i))) : std::string();
            cur = getChildById(com(cur), Value(data));
        } else {
            auto c2 = com(cur);
            cur = c2 ? c2->getChild(name) : nullptr;
        }
    }
    if (!cur) return std::nullopt;
    GuideTarget t;
    t.element = cur;
    // The scale is included, so an element 200 wide at scale 0.5 counts as 100.
    t.size = {cur->width() * cur->scaleX(), cur->height() * cur->scaleY()};
    if (auto p = getWorildPos(cur->node().get())) {
        pf::Vec2 pt = *p;
        // Moves the point from the element's edge to its middle where the pivot is 0; y grows
        // upwards, hence the minus. With a size of 100 x 40, (200, 500) becomes (250, 480). Other
        // pivots leave the point as it is.
        if (cur->pivotX() == 0) pt.x += t.size.width / 2;
        if (cur->pivotY() == 0) pt.y -= t.size.height / 2;
        t.point = pt;
    }
    return t;
}

void newGuideWnd::openWnd(const GuideStep& step) {
    // Must come first: it drops the old root and step, so two overlays never stack.
    closeWnd();
    auto uiRoot = g_GameDataMgr.rootObj;
    if (!uiRoot) return;
    auto& reg = pf::ui::PackageRegistry::instance();
    std::string err;
    if (!reg.hasPackage(kPackage) && !reg.addPackage(kPackage, &err)) cclog("newGuideWnd:", err);
    auto root = com(pf::ui::UIRoot::createObject(kPackage, "new_guide"));
    if (!root) {
        cclog("newGuideWnd: no component new_guide");
        return;
    }
    root->setName("new_guide");
    const pf::Size vis = visibleSize();
    root->setSize(vis.width, vis.height);
    uiRoot->addChild(root);
    root->setSortingOrder(G_tishiLocalZOrder + 4);
    rootLayout = root;
    auto frame = root->getChild("touch");
    touch = frame;
    if (frame) {
        frame->setSortingOrder(100);
        // The frame stays hidden until the finger has arrived, or is shown directly when there is
        // no finger.
        frame->setVisible(false);
    }
    if (g_gArmature) {
        ArmatureArgs args;
        args.loop = 1;
        // The finger stays for the overlay's life, not one play of its animation.
        args.bStain = ArmatureStain::One;
        if (auto arm = g_gArmature->showArmatureByNums("OnTouchGuide", root->node(), "", args, true)) {
            arm->setLocalZOrder(1);
            finger = arm;
        }
    }
    g_SetBtnOne(
        root, "btnSkip", Value(1),
        [](const WidgetPtr&, const Value&) {
            // Looks up the global at press time instead of capturing this, so a press after the
            // object is gone does nothing.
            if (g_newGuideWnd) g_newGuideWnd->skip();
        },
        nullptr, true);
    g_SetBtnOne(
        root, "guide_talkPanle", Value(1),
        [](const WidgetPtr&, const Value&) {
            if (g_newGuideWnd) g_newGuideWnd->talk();
        },
        nullptr, true);

    // Stored before the target is looked up, so a step whose element is missing stays pending with
    // the overlay open.
    GuideOverlayStep pending;
    pending.GuideID = step.GuideID;
    pending.func = step.func;
    tbMsg = pending;

    auto hideFinger = [this] {
        if (auto f = finger.lock()) f->setVisible(false);
    };
    const Value row = guideRow(step.GuideID);
    const Value posX = row.get("posX");
    if (!posX.isNil()) {
        const std::string item = text(row.get("item"));
        if (!item.empty()) {
            auto target = findTarget(item, text(row.get("icon")));
            if (!target) {
                // The step stays pending; nothing is placed.
                hideFinger();
                root->setVisible(true);
                return;
            }
            if (!target->point) {
                // Debug is switched on just for this one log and then put back. Unlike a missing
                // element, a missing position closes the overlay and drops the step.
                const Value debug = g_Cfg.Debug;
                g_Cfg.Debug = true;
                cclog("newGuideWnd: target without a world position, step", row.dump());
                g_Cfg.Debug = debug;
                closeWnd();
                return;
            }
            tbMsg->pos = target->point;
            tbMsg->size = target->size;
        } else {
            const double x = posX.asNumber();
            // Values of posX from -6 to -1 are not used as coordinates: -3 leaves pos empty, so
            // the finger is hidden.
            if (!(x <= -1 && x >= -6)) tbMsg->pos = pf::Vec2{x, 710 - row.get("posY").asNumber()};
        }
    }

    const int64_t kind = row.get("wndType").asInt(0);
    if (auto page = root->getController("guide")) page->setSelectedIndex(static_cast<int>(kind));

    if ((kind == 0 || kind == 3) && tbMsg->pos) {
        const pf::Vec2 point = *tbMsg->pos;
        const pf::Size size = tbMsg->size.value_or(pf::Size{kFrameSide, kFrameSide});
        if (frame) {
            fitFrame(frame, size.width, size.height);
            // The point has y growing upwards and the frame's position has it growing downwards:
            // 1000 becomes 440.
            frame->setPosition(point.x, 1440 - point.y);
        }
        if (auto f = finger.lock()) {
            f->setVisible(true);
            // Without an earlier target the finger starts from wherever it was created.
            if (atPos) f->setPosition(*atPos);
            f->stopActionByTag(kGlideTag);
            // Held weakly because the overlay may close during the half second of the glide; the
            // callback then finds nothing to show.
            std::weak_ptr<Widget> weakFrame = frame;
            auto glide = pf::sequence({pf::moveTo(kGlideSeconds, point), pf::callFunc([weakFrame] {
                                           if (auto t = weakFrame.lock()) t->setVisible(true);
                                       })});
            glide->setTag(kGlideTag);
            f->runAction(glide);
        } else if (frame) {
            frame->setVisible(true);
        }
        atPos = point;
    } else {
        hideFinger();
    }
    root->setVisible(true);
}

void newGuideWnd::closeWnd() {
    tbMsg.reset();
    if (rootLayout) {
        auto root = rootLayout;
        // The member is emptied before dispose, so anything that dispose sets off already sees a
        // closed overlay.
        rootLayout.reset();
        root->dispose();
    }
    touch.reset();
    finger.reset();
}

// Saves the step's group as done and closes. A step in group 2 saves groups 1, 2, 3 and 4; one in
// group 5 saves only group 5. Without a pending step nothing happens.
void newGuideWnd::skip() {
    if (!tbMsg) return;
    const Value group = guideRow(tbMsg->GuideID).get("nType");
    const int64_t g = group.asInt(0);
    if (!group.isNil() && g <= kOpeningGroups) {
        for (int64_t i = 1; i <= kOpeningGroups; ++i) {
            newGuide::saveGroup(Value(i));
            if (i != 1) continue;
            const Value slots = g_baseMsg ? g_baseMsg->getTbInteger(Value(tbIntegerKEy.tbBatHero))
                                          : Value();
            // The starting hero is requested once, in the first round, and only if the first
            // battle slot reads 0. Slots that are not a table count as 0, while a table without a
            // first entry sends nothing.
            const Value first = slots.isTable() ? slots.get(Value(1)) : Value(0);
            if (first.isNumber() && first.asNumber() == 0 && g_svSendMsgControl)
                g_svSendMsgControl->request_getHeroMsg(Value(1), Value(kStartHero));
        }
    } else {
        newGuide::saveGroup(group);
    }
    closeWnd();
}

void newGuideWnd::talk() {
    if (tbMsg && tbMsg->func) {
        // Runs a copy, because the callback may close or reopen the overlay, which would destroy
        // the stored function while it runs. The overlay stays open unless the callback closes it;
        // without a callback the press closes it.
        auto fn = tbMsg->func;
        fn();
        return;
    }
    closeWnd();
}
