/*
 * Plays a chain of screen-sized text cards on one reused panel. openWnd builds the panel on first
 * use, fills it from the guide row of the key and fades in the title, whose callback then fades in
 * the passage. A tap goes to touch, which saves the card's group and either calls openWnd with the
 * row's next key or closes the panel and turns to g_newGuide. cfgID links the two: touch reads the
 * row of the card openWnd was last given.
 */
#include "app/views/panle/A_story.h"

#include "app/common/WndMgr.h"
#include "app/common/cclog.h"
#include "app/common/gAction.h"
#include "app/common/g_global.h"
#include "app/common/gameMusic.h"
#include "app/common/vemo_GButton.h"
#include "app/control/newGuide.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/engine/Director.h"
#include "platform/ui/UI.h"

std::unique_ptr<A_story> g_A_story;

namespace {

constexpr const char* kPackage = "b_newGuild";
constexpr int kTouchTag = 7;

std::string text(const Value& v) { return v.isNil() ? std::string() : v.toString(); }

// g_visibleSize counts only when both sides are above 0; otherwise the director's size is used.
pf::Size visibleSize() {
    if (g_visibleSize.width > 0 && g_visibleSize.height > 0) return g_visibleSize;
    return pf::director().getVisibleSize();
}

}  // namespace

void A_story::openWnd(int64_t key) {
    cfgID = key;
    if (!rootLayout) {
        auto uiRoot = g_GameDataMgr.rootObj;
        if (!uiRoot) return;
        auto& reg = pf::ui::PackageRegistry::instance();
        std::string err;
        if (!reg.hasPackage(kPackage) && !reg.addPackage(kPackage, &err)) cclog("A_story:", err);
        auto built = pf::ui::UIRoot::createObject(kPackage, "b_story");
        rootLayout = built ? built->asCom() : nullptr;
        if (!rootLayout) {
            cclog("A_story: no component b_story");
            return;
        }
        rootLayout->setName("b_story");
        const pf::Size vis = visibleSize();
        rootLayout->setSize(vis.width, vis.height);
        uiRoot->addChild(rootLayout);
        rootLayout->setSortingOrder(G_tishiLocalZOrder + 4);
    }
    rootLayout->setVisible(true);
    const Value row = guideRow(key);
    auto title = rootLayout->getChild("title");
    auto dec = rootLayout->getChild("testDec");
    // The panel may still be fading the last card, so both texts go back to alpha 0 and drop their
    // running actions before the new fade.
    if (dec) {
        dec->setText(text(row.get("des")));
        dec->setAlpha(0);
        dec->node()->stopAllActions();
    }
    if (title) {
        title->setText(text(row.get("name1")));
        title->setAlpha(0);
        title->node()->stopAllActions();
        // A weak pointer, so that a pending title fade does not keep the passage alive after
        // closeWnd.
        std::weak_ptr<pf::ui::Widget> weakDec = dec;
        if (g_action)
            g_action->ActionScaleAndFadeIn(
                title->node(), 1,
                [weakDec](const pf::NodePtr&) {
                    if (auto d = weakDec.lock(); d && g_action)
                        g_action->ActionScaleAndFadeIn(d->node(), 1, {}, kPassageFade);
                },
                kTitleFade);
    }
    g_SetBtnOne(rootLayout, "touchBg", Value(kTouchTag), [](const auto&, const Value&) {
        if (g_A_story) g_A_story->touch();
    });
    if (g_WndMgr) g_WndMgr->hitMainBtn();
}

void A_story::touch() {
    const Value row = guideRow(cfgID);
    const Value group = row.get("nType");
    const int64_t next = row.get("nextKey").asInt(0);
    newGuide::saveGroup(group);
    // Card 103 with a nextKey still leads on; a card keyed 104 ends the chain whatever its
    // nextKey.
    if (next > 0 && cfgID <= kLastChainKey) {
        openWnd(next);
        return;
    }
    if (g_newGuide) g_newGuide->isGuideContorlWnd("MainScene");
    closeWnd();
    if (g_gameMusic) g_gameMusic->setBCanPlayEffect(true);
}

void A_story::closeWnd() {
    if (rootLayout) {
        // The member is emptied before dispose, so the next openWnd builds a fresh panel.
        auto root = rootLayout;
        rootLayout.reset();
        root->dispose();
    }
    if (g_WndMgr) g_WndMgr->showMainBtn();
}
