// Main attributes an equipment kind shows before it drops.
#include "app/control/equConTrol.h"

#include "app/common/cfgMsg.h"
#include "app/control/getNameConTrol.h"
#include "app/control/heroRuleLinks.h"
#include "public/define/define.h"

std::unique_ptr<equConTrol> g_equConTrol;

namespace {
// (a, b) of main 1 and main 2 by slot: value (a + b x L) x Q x G.
constexpr double kMainCoef[6][4] = {{4.5, 2.5, 11.5, 4.5}, {4.5, 2.5, 0.8, 0.8},
                                    {4.5, 2.5, 165, 75},   {8.5, 3, 1.5, 0.5},
                                    {11.5, 4.5, 2, 1},     {9.5, 0.5, 9.5, 0.5}};
// The grade factor of the fixed grade 3 and the fixed quality 2 behind the shown values.
constexpr double kGrade = 3;
constexpr int64_t kQuality = 2;
}  // namespace

std::optional<std::pair<double, double>> equConTrol::dropZb_mainAttValue(int64_t cfgId) const {
    const auto kind = g_getTypeByCfgID(static_cast<double>(cfgId));
    if (!kind || !g_getNameConTrol) return std::nullopt;
    const Value row = g_getNameConTrol->getAllMsgEqu(static_cast<double>(cfgId));
    if (!row.isTable()) return std::nullopt;
    const double g = (kGrade + 7) / 10;
    if (*kind == g_cfgType.equss || *kind == g_cfgType.equT)
        return std::make_pair(num(row.get("mainValue1")) / g, num(row.get("mainValue2")) / g);
    const int64_t slot = row.get("buwei").asInt();
    if (slot < 1 || slot > 6) return std::nullopt;
    const double l = num(row.get("minLev")) + 5;
    const double q = num(getCfgMsg("zz_game_D", Value(1010 + kQuality)).get("value"));
    const double* c = kMainCoef[slot - 1];
    return std::make_pair((c[0] + c[1] * l) * q * g, (c[2] + c[3] * l) * q * g);
}
