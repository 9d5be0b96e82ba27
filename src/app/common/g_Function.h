// Shared utility functions: text colours and value markers, time and date texts, record
// copies, method binding, child search by id, counts, rounding and node positions.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/g_global.h"
#include "platform/engine/Node.h"
#include "platform/value/Value.h"

namespace pf::ui {
class Widget;
class Component;
}  // namespace pf::ui

// ---- colours and markers ----

// The colour table: indexes 1..35. Index 21 is the same colour as index 3.
extern const IndexTable<pf::Color3B> tbtextColor;
// Names of the first twenty indexes.
extern const std::map<std::string, int> COLOR;

// Colours an engine text node with the colour of an index (absent: 2, white). Without a node,
// or with an index the table lacks, a diagnostic line is logged; such an index counts as 2.
void g_setTextColor(pf::Node* text, std::optional<int> index = std::nullopt);
// Colours a text component of the UI-package runtime the same way (a label or button through
// its title).
void g_setTextColor(const std::shared_ptr<pf::ui::Widget>& text,
                    std::optional<int> index = std::nullopt);

// The text with every marker character (each a one-character ASCII text) replaced by the value
// at the marker's position in `values` (the first value when there is none at that position).
// With a colour ("#00FF00") each value is wrapped in "[color=...]" and "[/color]". Characters
// of more than one byte are passed over whole, so a marker is never found inside one. With no
// values at all the markers stay as they are.
std::string g_inalienContentByTbNumber(std::string_view text,
                                       const std::vector<std::string>& markers,
                                       const std::vector<Value>& values,
                                       const std::optional<std::string>& colour = std::nullopt);

// ---- time and date texts (calendar fields in the device's local time zone) ----

// Duration text by its largest non-zero unit; cut 1..3 is the number of units written
// (see the table in the implementation). Negative counts as 0; absent as the server time.
std::string getStrTimeByS(std::optional<double> seconds = std::nullopt,
                          std::optional<int> cut = std::nullopt);
// Clock form of a duration, the fields after the first in two digits: from a day
// "d:hh:mm:ss" (cut 3 "d:hh:mm", cut 2 "d:hh"), from an hour "h:mm:ss" (cut 2 "h:mm"), from
// a minute "m:ss"; below a minute "00:ss" with a kind, the bare seconds without one.
// Negative counts as 0 and the count is floored; nothing without seconds.
std::string getStrTimeByS3(std::optional<double> seconds, std::optional<int> kind = std::nullopt,
                           std::optional<int> cut = std::nullopt);
// The two largest units of the absolute duration; absent as the server time.
std::string getStrTimeByS4(std::optional<double> seconds = std::nullopt);
// How long ago a moment was ("刚刚", "N分钟前", ...), against now (absent: the server clock);
// finer adds the minutes to the hour form.
std::string getStrTime(std::optional<double> moment = std::nullopt,
                       std::optional<double> now = std::nullopt, bool finer = false);
// "Y年M月D日" of the moment's local date (absent: the server clock).
std::string g_getTimeDate(std::optional<double> moment = std::nullopt);
// Whether the moment (absent: the device clock) lies on the server clock's local day.
bool g_bTimeDate(std::optional<double> moment = std::nullopt);
// Whole days from the local midnight that starts the moment's day to now (absent: the device
// clock), floored, negative before it; nothing for an absent or 0 moment.
std::optional<int64_t> g_getOffDaytime(std::optional<double> moment,
                                       std::optional<double> now = std::nullopt);
// As g_getOffDaytime, of the absolute difference: never negative.
std::optional<int64_t> g_getOffDaytime2(std::optional<double> moment,
                                        std::optional<double> now = std::nullopt);
// Local weekday, Monday 1 .. Sunday 7 (absent: the server clock).
int getWeekNum2(std::optional<double> moment = std::nullopt);
// Remaining cool-down since start, as getStrTimeByS with the cut, and its seconds; nothing
// without a start.
std::optional<std::pair<std::string, int64_t>> getCoolTimeStr1(
    std::optional<double> start, double coolSeconds, std::optional<int> cut = std::nullopt);
// Local time "H:M:S" (absent: the server clock).
std::string g_getTime2(std::optional<double> moment = std::nullopt);
// "M月D日" of the local date (absent: the device clock).
std::string g_getTimeDate2D(std::optional<double> moment = std::nullopt);
// The local midnight that starts the moment's day (absent: today by the device clock) plus
// extra seconds.
double g_getDaytime(std::optional<double> moment = std::nullopt, double extraSeconds = 0);

// ---- general utilities ----

// Writes every key of src into dest, records as new records filled the same way; keys of dest
// that src lacks stay. Returns dest. A record met again on its own path (a cycle) is kept as
// a reference instead of being copied without end.
Value deepcopy(const Value& dest, const Value& src);

// A callback that calls the method on the object with the arguments it receives; empty when
// the method is absent. The object must outlive the callback.
template <class T, class R, class... Args>
std::function<R(Args...)> handler(T* object, R (T::*method)(Args...)) {
    if (!object || !method) return {};
    return [object, method](Args... args) -> R { return (object->*method)(args...); };
}
template <class T, class R, class... Args>
std::function<R(Args...)> handler(const T* object, R (T::*method)(Args...) const) {
    if (!object || !method) return {};
    return [object, method](Args... args) -> R { return (object->*method)(args...); };
}

// The first direct child, in child order, whose custom data equals the id exactly (5 is not
// "5"); nullptr when none does. Without a component a diagnostic line is logged; with logEach
// every child's custom data is logged as the search goes.
std::shared_ptr<pf::ui::Widget> getChildById(const pf::ui::Component* component, const Value& id,
                                             bool logEach = false);
inline std::shared_ptr<pf::ui::Widget> getChildById(
    const std::shared_ptr<pf::ui::Component>& component, const Value& id, bool logEach = false) {
    return getChildById(component.get(), id, logEach);
}

// The number of entries of a table (every key); 0 for no table.
int64_t getTbCount(const Value& table);
// The same count; nothing for no table.
std::optional<int64_t> g_getTbLen(const Value& table);
// A whole number unchanged, any other to the nearest whole number, halves away from zero.
double g_roundNumber(double number);
// The node's position in world coordinates through its parent, plus the offsets; nothing
// without a node or a parent.
std::optional<pf::Vec2> getWorildPos(const pf::Node* node, double offsetX = 0, double offsetY = 0);
// Straight-line distance of two points.
double g_MathPosXY(const pf::Vec2& a, const pf::Vec2& b);
