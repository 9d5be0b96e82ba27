// The screen bridge g_batWndContorl: everything the replay asks of the battle screen (log
// lines, health bars, floats, unit animations, the end panel) and the few direct calls of
// the screen's methods. The battle screen installs its bridge when it is built; the default
// is "no battle screen": nothing is shown, animations are dropped and their callbacks never
// run, so a replay without a screen halts at its first animation, as a covered one does.
// Neither the bridge nor the screen draws a random number while a fight runs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Callback.h"
#include "platform/value/Value.h"

class batWndBridge {
  public:
    virtual ~batWndBridge() = default;
    // Whether the window "B_batSence" exists (on top or not).
    virtual bool screenExists() const { return false; }

    // Formats one log line and appends it to the record store's log.
    virtual void addTbTextMSg(int /*kind*/, int /*unit*/, const Value& /*detail*/,
                              const Value& /*target*/, int /*outcome*/,
                              const std::string& /*text*/) {}
    virtual void reloadBatMSgWnd() {}
    // Empties the record store's log (and hides the screen's lines).
    virtual void cleanTbTextMSg();
    // A unit animation of animaTypeText; only Attack and skill carry callbacks: the hit at
    // most once, then the end once.
    virtual void setRoleAnima(int /*unit*/, int /*kind*/, pf::Callback<void()> /*hit*/,
                              pf::Callback<void()> /*end*/, bool /*allDodged*/,
                              int /*firstTarget*/) {}
    virtual void setHaveAttck(int /*unit*/, int /*flag*/) {}
    // Clears (flag 0) or sets every unit's acted mark.
    virtual void setHaveAttckAll(int /*flag*/) {}
    virtual void setBatHuihe(int /*round*/) {}
    virtual void setWndHp(int /*unit*/, bool /*first*/) {}
    virtual void setWndbufList(int /*unit*/) {}
    virtual void setWndStatusbufList(int /*unit*/) {}
    // Floating text (a text or a number) in a style over the unit.
    virtual void createHurtPiaozi(int /*unit*/, const Value& /*text*/, int /*style*/,
                                  bool /*critHeal*/) {}
    virtual void createStausPiaozi(int /*unit*/, const std::string& /*text*/) {}
    virtual void getItemStatusUp(int /*unit*/, int /*direction*/, const std::string& /*text*/) {}
    // The end panel: 1 won, 2 lost. showEndWnd writes the end line first and opens the
    // panel a second later.
    virtual void setEndWnd(int /*outcome*/) {}
    virtual void showEndWnd(int /*outcome*/) {}
    virtual void playEffect(int /*soundId*/) {}

    // Direct calls of the battle screen's methods.
    virtual void setRoleGuanhuan(int /*slot*/, const std::string& /*names*/) {}
    virtual void petDead(int /*slot*/) {}
    virtual void setHeroHeadItemOneMaxChuohen() {}
    virtual void setHeroChouhenItemOne(int /*unit*/) {}
    virtual void getItemAnimaDun(int /*unit*/) {}
    // The unit's attack animation for a counter-attack; `strike` runs at its strike.
    virtual void getItemAnimaAttack(int /*unit*/, std::function<void()> /*strike*/) {}
    // The same toward a target: a pet's strike flies to it and `strike` runs on arrival.
    virtual void getItemAnimaAttackTo(int unit, int /*target*/, std::function<void()> strike) {
        getItemAnimaAttack(unit, std::move(strike));
    }
    virtual void showSkillEffctItem(int /*caster*/, int /*target*/, int /*effectId*/) {}
    // The end watchdog: `tick` every interval of engine time on the round label, replacing
    // an earlier one; stopWatchdog stops it.
    virtual void scheduleWatchdog(double /*interval*/, std::function<void()> /*tick*/) {}
    virtual void stopWatchdog() {}
};

// The bridge in use (never null).
batWndBridge& batWnd();
// Installs a bridge; nullptr goes back to "no battle screen".
void setBatWndBridge(std::shared_ptr<batWndBridge> bridge);

// The dungeon message as the battle sends it (request_geFubenMsg of g_svSendMsgControl by
// default; tests install a recorder).
using batFubenRequest = std::function<void(const Value& nType, const Value& id,
                                           const Value& value, std::function<void()> callback,
                                           const Value& tbValue1, const Value& tbValue2)>;
void batSendFubenMsg(const Value& nType, const Value& id, const Value& value,
                     std::function<void()> callback = {}, const Value& tbValue1 = Value(),
                     const Value& tbValue2 = Value());
// Installs a sender; an empty one goes back to the default.
void setBatFubenRequest(batFubenRequest request);
