/*
 * Defines the shared constant tables and keeps two kinds of state. The group list and store page
 * are rebuilt from settings whenever the registered loader runs, while the server clock sits in a
 * function-local static that the loader leaves alone. Reading the clock or adding to it goes
 * through clockValue, which fills an empty clock first; setting and resetting act on the optional
 * directly.
 */
#include "app/common/g_global.h"

#include <optional>

#include "platform/engine/Director.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"

const IndexTable<int> G_tb_TextColor{
    {{0, 1}, {1, 2}, {2, 21}, {3, 6}, {4, 8}, {5, 25}, {6, 22}, {7, 24}}};
const IndexTable<int> G_tb_TextColor2{{{1, 2}, {2, 21}, {3, 6}, {4, 8}, {5, 22}, {6, 24}}};
const IndexTable<int> G_tb_TextColor3{
    {{0, 1}, {1, 2}, {2, 21}, {3, 6}, {4, 8}, {5, 7}, {6, 25}, {7, 22}, {8, 24}}};

const IndexTable<std::pair<int, int>> g_euqMainAttType{
    {{1, {1, 6}}, {2, {2, 7}}, {3, {3, 8}}, {4, {15, 5}}, {5, {23, 13}}, {6, {10, 9}}}};

std::vector<QQGroupEntry> G_QQunNum;
std::string appURL;

void g_globalReset() {
    // Emptied first so that a repeated load does not append the same entry twice.
    G_QQunNum.clear();
    const std::string number = pf::settings().getString("qqGroupNumber");
    const std::string key = pf::protectedSettings().getString("qqGroupKey");
    if (!number.empty() && !key.empty()) G_QQunNum.push_back({number, key});
    appURL = pf::settings().getString("appURL");
}

namespace {

std::optional<double>& serverClock() {
    static std::optional<double> clock;
    return clock;
}

double& clockValue() {
    auto& c = serverClock();
    // The cast drops the fraction, so a device time of 12.9 starts the clock at 12.
    if (!c) c = static_cast<double>(static_cast<int64_t>(pf::director().getDeviceTime()));
    return *c;
}

}  // namespace

double g_getCursvTime() { return clockValue(); }

void g_setCursvTime(double seconds) { serverClock() = seconds; }

double g_addCursvTime(double seconds) { return clockValue() += seconds; }

void g_resetCursvTime() { serverClock().reset(); }

PF_REGISTER_MODULE("app.common.g_global", [] { g_globalReset(); });
