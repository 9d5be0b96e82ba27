// The base controller g_baseConTrol: the one writer of the account's resources and of the
// widgets that show them, the checks made before a request (resource, VIP, level, month
// card, instant-finish cost) and the one-second game clock with its keep-alive.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/common/Lifetime.h"
#include "platform/value/Value.h"

namespace pf::ui {
class Widget;
}

class baseConTrol {
  public:
    baseConTrol();

    // Mode 1 adds, -1 subtracts, anything else stores the value; then refreshes the head
    // bar's experience (nExp), the resource's callback and its widgets of open windows and
    // of the head bar (window key 0).
    void setBaseMsg(const Value& id, const Value& value, int mode = 0);
    // One callback per resource; a later one replaces it.
    void setBaseCallback(const Value& id, std::function<void()> callback);
    // Registers a text widget under the resource, window key (a window id, or 0 for the head
    // bar) and tag, replacing the one there, and sets its text at once.
    void setItemCallback(const Value& id, const Value& wndKey, const Value& tag,
                         const std::shared_ptr<pf::ui::Widget>& widget);

    // Whether the held amount (0 when absent) reaches the amount (number or decimal text);
    // otherwise, unless quiet, the tip of the resource's name and "不足".
    bool resEnough(const Value& id, const Value& amount, bool quiet = false) const;
    // (value1, value2) of VIPLev_D row n once the VIP level reaches n, else (0, 0).
    std::pair<Value, Value> isOpenVipLev(int64_t n) const;
    // The level cap: `rolelevel` of the map_D row of other value maxMap (1 when absent).
    double getMaxRoleLev() const;
    // (vaLev at least 1 and capped, whether it was above the cap).
    std::pair<double, bool> getRoleLev() const;
    // (0, 0) no card; (2, days) claimed today; (1, days) today's claim open.
    std::pair<int, double> getYuekaStatu() const;
    // Diamonds that finish a wait of the seconds left at once.
    double mathNeedZsByTime(double seconds, const Value& unused = Value()) const;

    // Starts or restarts the one-second clock on the hub's root node; nothing while the hub
    // window does not exist.
    void scheduGameTime();
    // Server clock and online time plus one second.
    void scheduGameTimeOne();

    // Clock fields. The app's pause handler writes aseTime back to 0.
    int aseTime = 0;
    int64_t aseTimeAll = 0;
    double onlineTime = 0;
    bool sendMail = false;

  private:
    void tick();
    // The text a widget of the resource shows for the value.
    static std::string widgetText(int64_t id, const Value& value);

    std::map<int64_t, std::function<void()>> callbacks_;
    // resource id -> window key -> tag -> widget
    std::map<int64_t, std::map<std::string, std::map<std::string, std::weak_ptr<pf::ui::Widget>>>>
        widgets_;
    // Lets a clock action outlive this controller harmlessly.
    Lifetime life_;
};

extern std::unique_ptr<baseConTrol> g_baseConTrol;
