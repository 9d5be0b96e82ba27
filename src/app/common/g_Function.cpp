/*
 * Shared helpers for text colours, marker replacement, time and date texts, table copies, child
 * lookup and small geometry. Durations are cut into days, hours, minutes and seconds by split,
 * while calendar questions go through localFields and localMidnight in the device's time zone.
 * Floating-point times pass svTime before they are used as integers, and a refused value counts as
 * 0. When the caller gives no moment, some functions take g_getCursvTime and others the device
 * clock, so check which before swapping one for another. Nothing is remembered between calls.
 */
#include "app/common/g_Function.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/common/cclog.h"
#include "app/common/svNumber.h"
#include "platform/engine/Director.h"
#include "platform/module/Module.h"
#include "platform/ui/Widget.h"

// ---- colours and markers ----

const IndexTable<pf::Color3B> tbtextColor{{
    {1, {150, 150, 150}},  {2, {255, 255, 255}},  {3, {144, 238, 144}},  {4, {35, 220, 55}},
    {5, {173, 216, 230}},  {6, {70, 144, 255}},   {7, {238, 130, 238}},  {8, {153, 50, 204}},
    {9, {255, 0, 255}},    {10, {207, 181, 59}},  {11, {255, 241, 0}},   {12, {255, 140, 0}},
    {13, {255, 69, 0}},    {14, {255, 0, 0}},     {15, {255, 20, 147}},  {16, {245, 222, 179}},
    {17, {255, 184, 17}},  {18, {181, 174, 156}}, {19, {205, 92, 92}},   {20, {50, 255, 50}},
    {21, {144, 238, 144}}, {22, {255, 165, 0}},   {23, {0, 0, 0}},       {24, {165, 42, 42}},
    {25, {255, 255, 0}},   {26, {103, 180, 255}}, {27, {191, 191, 191}}, {28, {60, 60, 60}},
    {29, {255, 255, 132}}, {30, {255, 213, 132}}, {31, {102, 0, 0}},     {32, {142, 255, 153}},
    {33, {0, 204, 255}},   {34, {153, 0, 102}},   {35, {102, 51, 0}},
}};

// Names exist for indexes 1 to 20; the colours from 21 up are reached by number. WHITE must stay
// here and in tbtextColor, because it is the fallback and is read there without a check.
const std::map<std::string, int> COLOR = {
    {"GRAY", 1},           {"WHITE", 2},         {"LIGHT_GREEN", 3}, {"LIME_GREEN", 4},
    {"LIGHT_SKY_BLUE", 5}, {"DARK_SKY_BLUE", 6}, {"VIOLET", 7},      {"BLUE_VIOLET", 8},
    {"FUCHSIA", 9},        {"DARK_GLOD", 10},    {"GLOD", 11},       {"DARK_ORANGE", 12},
    {"ORANG_RED", 13},     {"RED", 14},          {"DEEP_PINK", 15},  {"WHEAT", 16},
    {"PLAIN_ORANGE", 17},  {"PLAIN_YELLOW", 18}, {"INDIA_RED", 19},  {"BRIGHT_GREEN", 20},
};

namespace {

// The colour of an index; absent or unknown indexes log a line and give white.
pf::Color3B colourOf(std::optional<int> index) {
    if (!index) {
        cclog("g_setTextColor: no colour index, using", COLOR.at("WHITE"));
    } else if (auto c = tbtextColor.get(*index)) {
        return *c;
    } else {
        cclog("g_setTextColor: unknown colour index", *index);
    }
    return *tbtextColor.get(COLOR.at("WHITE"));
}

// Byte length of the UTF-8 character that starts with this byte (1 for a stray byte).
size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    // The high bits of the first byte give the length: "天" starts with 0xE5, and 0xE5 & 0xF0 is
    // 0xE0, so it takes three bytes.
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

void g_setTextColor(pf::Node* text, std::optional<int> index) {
    if (!text) {
        cclog("g_setTextColor: no text object");
        return;
    }
    text->setColor(colourOf(index));
}

void g_setTextColor(const std::shared_ptr<pf::ui::Widget>& text, std::optional<int> index) {
    if (!text) {
        cclog("g_setTextColor: no text object");
        return;
    }
    const pf::Color3B c = colourOf(index);
    // Widgets take their colour as text. Seven characters and the closing null fill the eight
    // bytes exactly; index 4, {35, 220, 55}, gives "#23DC37".
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.r, c.g, c.b);
    text->setColor(hex);
}

// Replaces one-byte markers by the value of the same index, or by the first value when there are
// fewer values than markers. "a#b" with marker "#" and value "5" gives "a5b", and with colour
// "red" "a[color=red]5[/color]b". Without values the text comes back with its markers in place.
std::string g_inalienContentByTbNumber(std::string_view text,
                                       const std::vector<std::string>& markers,
                                       const std::vector<Value>& values,
                                       const std::optional<std::string>& colour) {
    if (values.empty()) return std::string(text);
    std::string out;
    size_t copyMark = 0;
    for (size_t pos = 0; pos < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        // Steps over whole multi-byte characters, so their bytes are not compared with markers.
        // They are copied later with the text around them, since copyMark does not move.
        if (c >= 0x80) {
            pos += utf8Length(c);
            continue;
        }
        for (size_t i = 0; i < markers.size(); ++i) {
            if (markers[i].size() != 1 || markers[i][0] != text[pos]) continue;
            if (pos > copyMark) out.append(text.substr(copyMark, pos - copyMark));
            const std::string value = (i < values.size() ? values[i] : values[0]).toString();
            if (colour)
                out += "[color=" + *colour + "]" + value + "[/color]";
            else
                out += value;
            // The search goes on after a match. If the same marker is listed twice, both values
            // are inserted one after the other, and the moved mark keeps the text before it from
            // being copied again.
            copyMark = pos + 1;
        }
        ++pos;
    }
    if (copyMark < text.size()) out.append(text.substr(copyMark));
    return out;
}

// ---- time and date texts ----

namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 604800;
constexpr int64_t kMonth = 2592000;  // 30 days
constexpr int64_t kYear = 31104000;  // 12 such months

double deviceNow() { return pf::director().getDeviceTime(); }

std::tm localFields(double moment) {
    // A moment out of the calendar's range reads as the epoch (the server clock refuses one).
    const std::time_t t = static_cast<std::time_t>(svTime(std::floor(moment), "time").value_or(0));
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

double localMidnight(double moment) {
    std::tm tm = localFields(moment);
    tm.tm_hour = 0;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    // Lets mktime work out whether summer time holds at midnight, which can differ from the state
    // at the given moment on a day when the clocks change.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm));
}

struct Split {
    int64_t d, h, m, s;
};

// Days are not capped, the other fields wrap: 93784 gives 1 day, 2 hours, 3 minutes, 4 seconds.
// Callers pass zero or more, by clamping or by taking the absolute value.
Split split(int64_t n) { return {n / kDay, n / kHour % 24, n / kMinute % 60, n % 60}; }

std::string num(int64_t n) { return std::to_string(n); }

}  // namespace

// cut is the number of units shown, counted from the largest that is not zero; other values show
// everything down to seconds. 93784 gives "1天2小时" with cut 2 and "1天2小时3分4秒" without. Zero units
// after the first are kept, and negative input counts as 0.
std::string getStrTimeByS(std::optional<double> seconds, std::optional<int> cut) {
    double v = seconds ? *seconds : g_getCursvTime();
    if (v < 0) v = 0;
    const Split t = split(svTime(std::floor(v), "seconds").value_or(0));
    const int c = cut.value_or(0);
    if (t.d >= 1) {
        switch (c) {
            case 1:
                return num(t.d) + "天";
            case 2:
                return num(t.d) + "天" + num(t.h) + "小时";
            case 3:
                return num(t.d) + "天" + num(t.h) + "小时" + num(t.m) + "分";
            default:
                return num(t.d) + "天" + num(t.h) + "小时" + num(t.m) + "分" + num(t.s) + "秒";
        }
    }
    if (t.h >= 1) {
        switch (c) {
            case 1:
                return num(t.h) + "小时";
            case 2:
                return num(t.h) + "小时" + num(t.m) + "分";
            default:
                return num(t.h) + "小时" + num(t.m) + "分" + num(t.s) + "秒";
        }
    }
    if (t.m >= 1) return c == 1 ? num(t.m) + "分钟" : num(t.m) + "分" + num(t.s) + "秒";
    return num(t.s) + "秒";
}

// Colon form: the first field is unpadded and the later ones have two digits, so 93784 gives
// "1:02:03:04", or "1:02" with cut 2. An absent time gives an empty text.
std::string getStrTimeByS3(std::optional<double> seconds, std::optional<int> kind, std::optional<int> cut) {
    if (!seconds) return "";
    const double v = *seconds < 0 ? 0 : *seconds;
    const Split t = split(svTime(std::floor(v), "seconds").value_or(0));
    auto two = [](int64_t n) { return (n < 10 ? "0" : "") + num(n); };
    const int c = cut.value_or(0);
    if (t.d >= 1) {
        if (c == 2) return num(t.d) + ":" + two(t.h);
        if (c == 3) return num(t.d) + ":" + two(t.h) + ":" + two(t.m);
        return num(t.d) + ":" + two(t.h) + ":" + two(t.m) + ":" + two(t.s);
    }
    if (t.h >= 1) {
        if (c == 2) return num(t.h) + ":" + two(t.m);
        return num(t.h) + ":" + two(t.m) + ":" + two(t.s);
    }
    if (t.m >= 1) return num(t.m) + ":" + two(t.s);
    // kind matters below one minute alone: 4 seconds read "00:04" when it is given, whatever its
    // value, and "4" when it is not.
    return kind ? "00:" + two(t.s) : num(t.s);
}

// Shows the two largest units and uses the distance from zero, so -90 reads "1分30秒" where
// getStrTimeByS would give "0秒".
std::string getStrTimeByS4(std::optional<double> seconds) {
    const double v = seconds ? *seconds : g_getCursvTime();
    const Split t = split(svTime(std::floor(std::fabs(v)), "seconds").value_or(0));
    if (t.d >= 1) return num(t.d) + "天" + num(t.h) + "小时";
    if (t.h >= 1) return num(t.h) + "小时" + num(t.m) + "分";
    if (t.m >= 1) return num(t.m) + "分" + num(t.s) + "秒";
    return num(t.s) + "秒";
}

// Tells how long ago a moment was, in the largest unit that fits. A moment still ahead gives a
// minute count below 1 and so reads "刚刚".
std::string getStrTime(std::optional<double> moment, std::optional<double> now, bool finer) {
    const double m = std::floor(std::fabs(moment.value_or(0)));
    const double diff = (now ? *now : g_getCursvTime()) - m;
    auto whole = [diff](int64_t unit) { return svTime(std::floor(diff / unit), "time").value_or(0); };
    const int64_t minutes = whole(kMinute);
    if (minutes < 1) return "刚刚";
    if (minutes <= 59) return num(minutes) + "分钟前";
    const int64_t hours = whole(kHour);
    if (hours <= 23) {
        // What is left after the whole hours: 5400 seconds read "1小时30分钟前" with finer and "1小时前"
        // without.
        const int64_t rest = svTime(std::floor((diff - hours * kHour) / kMinute), "time").value_or(0);
        if (finer && rest > 0) return num(hours) + "小时" + num(rest) + "分钟前";
        return num(hours) + "小时前";
    }
    const int64_t days = whole(kDay);
    if (days <= 6) return num(days) + "天前";
    const int64_t weeks = whole(kWeek);
    // The limits fit together so that no unit reads zero. 35 days are 5 weeks, past this limit,
    // and 35 / 30 gives 1 month; 360 days are 12 months, which is exactly one kYear. Changing a
    // unit length means checking these limits again.
    if (weeks <= 4) return num(weeks) + "周前";
    const int64_t months = whole(kMonth);
    if (months <= 11) return num(months) + "月前";
    return num(whole(kYear)) + "年前";
}

std::string g_getTimeDate(std::optional<double> moment) {
    const std::tm tm = localFields(moment ? *moment : g_getCursvTime());
    return num(tm.tm_year + 1900) + "年" + num(tm.tm_mon + 1) + "月" + num(tm.tm_mday) + "日";
}

// Tells whether a moment falls on the current local date by g_getCursvTime. An absent moment
// compares the device's date with that one.
bool g_bTimeDate(std::optional<double> moment) {
    const std::tm a = localFields(moment ? *moment : deviceNow());
    const std::tm b = localFields(g_getCursvTime());
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

// Counts from the local midnight of the moment, so it counts dates rather than spans of 24 hours:
// from 23:00 to 01:00 the next day is 25 hours after that midnight, which gives 1. A moment of 0
// counts as absent.
std::optional<int64_t> g_getOffDaytime(std::optional<double> moment, std::optional<double> now) {
    if (!moment || *moment == 0) return std::nullopt;
    const double diff = (now ? *now : deviceNow()) - localMidnight(*moment);
    return svTime(std::floor(diff / kDay), "time").value_or(0);
}

std::optional<int64_t> g_getOffDaytime2(std::optional<double> moment, std::optional<double> now) {
    if (!moment || *moment == 0) return std::nullopt;
    const double diff = (now ? *now : deviceNow()) - localMidnight(*moment);
    // The sign is dropped before rounding down, so a now that lies 36 hours before that midnight
    // gives 1, and one hour before gives 0.
    return svTime(std::floor(std::fabs(diff) / kDay), "time").value_or(0);
}

int getWeekNum2(std::optional<double> moment) {
    const std::tm tm = localFields(moment ? *moment : g_getCursvTime());
    // The C library numbers Sunday 0; here the week runs from Monday 1 to Sunday 7.
    return tm.tm_wday == 0 ? 7 : tm.tm_wday;
}

// Gives the remaining time as text and as whole seconds, held at 0 once it has run out. A cooldown
// of 100 started 40 seconds ago gives "1分0秒" and 60. No start means no result.
std::optional<std::pair<std::string, int64_t>> getCoolTimeStr1(std::optional<double> start,
                                                               double coolSeconds,
                                                               std::optional<int> cut) {
    if (!start) return std::nullopt;
    double left = coolSeconds - (g_getCursvTime() - *start);
    if (left < 0) left = 0;
    return std::make_pair(getStrTimeByS(left, cut), svTime(std::floor(left), "seconds").value_or(0));
}

std::string g_getTime2(std::optional<double> moment) {
    const std::tm tm = localFields(moment ? *moment : g_getCursvTime());
    // The fields are not padded, so five past nine and seven seconds reads "9:5:7".
    return num(tm.tm_hour) + ":" + num(tm.tm_min) + ":" + num(tm.tm_sec);
}

std::string g_getTimeDate2D(std::optional<double> moment) {
    const std::tm tm = localFields(moment ? *moment : deviceNow());
    return num(tm.tm_mon + 1) + "月" + num(tm.tm_mday) + "日";
}

// Local midnight of the day plus an offset: 18000 extra seconds mean 05:00 on a day without a
// clock change.
double g_getDaytime(std::optional<double> moment, double extraSeconds) {
    return localMidnight(moment ? *moment : deviceNow()) + extraSeconds;
}

// ---- general utilities ----

namespace {

// path holds the tables being copied from the root down to this one. It is popped on leaving, so a
// table that is referenced twice side by side is copied twice, not mistaken for a cycle.
void copyInto(const Value& dest, const Value& src, std::vector<const Table*>& path) {
    path.push_back(src.tbl());
    src.tbl()->forEach([&](const Value& k, const Value& v) {
        if (!v.isTable()) {
            dest.set(k, v);
            return;
        }
        for (const Table* onPath : path)
            if (onPath == v.tbl()) {
                // A table that contains itself further up is stored as it is, which ends the
                // recursion.
                dest.set(k, v);
                return;
            }
        Value copy = Value::table();
        copyInto(copy, v, path);
        dest.set(k, copy);
    });
    path.pop_back();
}

}  // namespace

// Writes into dest and returns it. Keys that src lacks stay, and shared keys are overwritten
// whole, not merged: {a: {x: 1}} with {a: {y: 2}} gives {a: {y: 2}}. If either side is not a
// table, dest comes back unchanged.
Value deepcopy(const Value& dest, const Value& src) {
    if (!dest.isTable() || !src.isTable()) return dest;
    std::vector<const Table*> path;
    copyInto(dest, src, path);
    return dest;
}

// Compares id with the data of each direct child and returns the first match; deeper levels are
// not searched.
std::shared_ptr<pf::ui::Widget> getChildById(const pf::ui::Component* component, const Value& id,
                                             bool logEach) {
    if (!component) {
        cclog("getChildById: no component, id", id);
        return nullptr;
    }
    for (const auto& child : component->children()) {
        if (logEach) cclog("getChildById", id, child->data());
        if (child->data() == id) return child;
    }
    return nullptr;
}

int64_t getTbCount(const Value& table) {
    return table.isTable() ? static_cast<int64_t>(table.tbl()->size()) : 0;
}

// Gives no value for something that is not a table, so a caller can tell it from an empty one;
// getTbCount gives 0 for both.
std::optional<int64_t> g_getTbLen(const Value& table) {
    if (!table.isTable()) return std::nullopt;
    return static_cast<int64_t>(table.tbl()->size());
}

double g_roundNumber(double number) {
    if (number == std::floor(number)) return number;
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return std::round(number);
}

std::optional<pf::Vec2> getWorildPos(const pf::Node* node, double offsetX, double offsetY) {
    if (!node || !node->getParent()) return std::nullopt;
    // A node's position is in its parent's coordinates, so the parent does the conversion, and a
    // node without one has no result. The offsets are added afterwards, in world units, untouched
    // by the parent's scale or rotation.
    const pf::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    return pf::Vec2{world.x + offsetX, world.y + offsetY};
}

double g_MathPosXY(const pf::Vec2& a, const pf::Vec2& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The functions keep no state; loading the module again changes nothing.
PF_REGISTER_MODULE("app.common.g_Function", [] {});
