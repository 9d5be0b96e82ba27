// The response controller g_svResponseMsgControl: binds every answer of the server to its
// handler, applies the resource and item change records, keeps the goods-count widgets, and
// holds the common handlers (errors, server time, kick-off), the initial-data, account and
// mail handlers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/common/Lifetime.h"
#include "app/serverContorl/responseTag.h"
#include "platform/value/Value.h"

namespace pf::ui {
class Widget;
}

using ResponseHandler = std::function<void(const Value& record)>;

// Handlers that feature modules add for their answers (hero, bag, dungeon, pets, ...), through
// their feature entry (app/init/Feature.h). A handler takes effect at once, whether the
// controller and the connection exist yet or not; an answer name without one goes to a
// handler that logs its name and drops it. Registering again replaces the handler.
void registerFeatureResponse(const std::string& name, ResponseHandler handler);
// Whether a feature registered a handler for the answer.
bool hasFeatureResponse(const std::string& name);
// Forgets every feature handler (the reset of the game's globals).
void clearFeatureResponses();

class svResponseMsgControl {
  public:
    // Registers every answer on the connection, the common group first.
    svResponseMsgControl();

    // Response tags (the store itself is shared with the senders).
    void setResponseTagFunc(int tag, ResponseTagFunc callback) {
        ::setResponseTagFunc(tag, std::move(callback));
    }
    void openResponseTagFunc(int tag, const std::vector<Value>& values = {}) {
        ::openResponseTagFunc(tag, values);
    }
    ResponseTagFunc getResponseTagFunc(int tag) const { return ::getResponseTagFunc(tag); }

    // Registers a goods-count text widget under goods id, window id (or 0) and tag, and sets
    // its text to the count the bag holds.
    void setGoodsItemCallback(const Value& goodsId, const Value& wndId, const Value& tag,
                              const std::shared_ptr<pf::ui::Widget>& widget);

    // Change records; silent: totals change, no tip, sound or counter.
    void setResInfo(const Value& resinfo, bool silent);
    void setGoodsInfo(const Value& goodsinfo, bool silent);
    void setRuneInfo(const Value& goodsinfo, bool silent);

    // Common group.
    void response_error(const Value& r);
    void response_time(const Value& r);
    void nty_kickoff(const Value& r);
    void response_getInitMsg(const Value& r);
    void response_setName(const Value& r);
    void response_msgString(const Value& r);
    void response_taskInfo(const Value& r);
    void response_videoAD(const Value& r);
    void response_dropResMsg(const Value& r);
    void response_cmdMsg(const Value& r);
    void response_newGuide(const Value& r);
    void response_taskReward(const Value& r);
    void response_mial(const Value& r);
    void response_getResMsg(const Value& r);
    void response_headShop(const Value& r);
    void response_getApiCallBack(const Value& r);

    // The names registered, in registration order.
    static const std::vector<std::string>& commonNames();
    static const std::vector<std::string>& featureNames();

  private:
    void refreshGoodsItems(const Value& goodsId, const Value& number);
    // goods id -> window id (or "0") -> tag -> widget
    std::map<int64_t, std::map<std::string, std::map<std::string, std::weak_ptr<pf::ui::Widget>>>>
        GoodsItem;
    // Lets the handlers on the connection outlive this controller harmlessly.
    Lifetime life_;
};

extern std::unique_ptr<svResponseMsgControl> g_svResponseMsgControl;

// Back to the loading screen: logs, closes the connection and the login, opens the loading
// screen (which loads the game's modules again).
void BackToRelogin();
// The one-button confirm dialog ("确定") with the confirm action.
void showDailog(const std::string& text, std::function<void()> onConfirm);

// The last game version a time answer carried (nil before any); sent back by the keep-alive.
extern Value curGVersion;
// The error text of the last log upload caused by a server fault.
extern std::string gCurszerror;
// Set once an initial-data answer says the account still needs its real-name data.
extern int NOTGIDCard;
