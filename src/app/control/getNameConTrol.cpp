// The shared naming service.
#include "app/control/getNameConTrol.h"

#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "app/common/svNumber.h"
#include "app/control/heroRuleLinks.h"
#include "app/control/iconConTrol.h"
#include "public/define/define.h"

std::unique_ptr<getNameConTrol> g_getNameConTrol;

namespace {
// Nil becomes an empty string, so a missing column can be joined to other text without a check at
// the call.
std::string text(const Value& v) { return v.isNil() ? std::string() : v.toString(); }

// How one kind is read: its table, the source of its quality, whether the shown name gets
// brackets, and the icon builder. With a qualityColumn set, fixedQuality is not read, so the zeros
// beside column names have no effect.
struct KindTable {
    const char* table;
    // Quality column, or nothing for the kind's fixed quality.
    const char* qualityColumn;
    int64_t fixedQuality;
    bool bracketed;
    std::string (*icon)(const std::string&);
};

// The first matching kind wins. goods and res share a table and a quality column and differ in the
// brackets alone. An empty result makes getAllMsg stop after filling the kind.
std::optional<KindTable> kindTable(int64_t kind) {
    if (kind == g_cfgType.goods) return KindTable{"goods_D", "value5", 0, true, iconConTrol::getGoodsIcon};
    if (kind == g_cfgType.cailiao)
        return KindTable{"caoliao_D", "yanse", 0, true, iconConTrol::getGoodsIcon};
    if (kind == g_cfgType.res) return KindTable{"goods_D", "value5", 0, false, iconConTrol::getGoodsIcon};
    if (kind == g_cfgType.equ) return KindTable{"zhuangbei_san", nullptr, 1, true, iconConTrol::getEuqIcon};
    if (kind == g_cfgType.equss) return KindTable{"zhuangbei_cs", nullptr, 6, true, iconConTrol::getEuqIcon};
    if (kind == g_cfgType.equT) return KindTable{"zhuangbei_tao", nullptr, 7, true, iconConTrol::getEuqIcon};
    if (kind == g_cfgType.mingwen) return KindTable{"rune_D", "lev", 0, true, iconConTrol::getRuneIcon};
    if (kind == g_cfgType.petSkill)
        return KindTable{"petSkill_D", "lev", 0, false, iconConTrol::getPetSkillIcon};
    return std::nullopt;
}
}  // namespace

CfgItemInfo getNameConTrol::getAllMsg(double cfgId) const {
    CfgItemInfo out;
    const auto kind = g_getTypeByCfgID(cfgId);
    if (kind) out.kind = Value(*kind);
    if (!kind) return out;
    const auto t = kindTable(*kind);
    if (!t) return out;
    const Value row = getCfgMsg(t->table, Value(cfgId));
    if (!row.isTable()) {
        // An id the server knows but the local configuration lacks: only its kind.
        cclog("configuration id without a row:", cfgId, t->table);
        return out;
    }
    out.name = text(row.get("name"));
    // A column's value is passed on as it stands, nil included. Kinds without a column get their
    // constant: 1 for equ, 6 for equss, 7 for equT.
    out.quality = t->qualityColumn ? row.get(t->qualityColumn) : Value(t->fixedQuality);
    out.row = row;
    out.displayName = t->bracketed ? "【" + out.name + "】" : out.name;
    out.icon = t->icon(text(row.get("icon")));
    return out;
}

// Repeats the three equipment tables of kindTable, so a change to an equipment kind's table has to
// be made in both places.
Value getNameConTrol::getAllMsgEqu(double cfgId) const {
    const auto kind = g_getTypeByCfgID(cfgId);
    if (!kind) return Value();
    if (*kind == g_cfgType.equ) return getCfgMsg("zhuangbei_san", Value(cfgId));
    if (*kind == g_cfgType.equss) return getCfgMsg("zhuangbei_cs", Value(cfgId));
    if (*kind == g_cfgType.equT) return getCfgMsg("zhuangbei_tao", Value(cfgId));
    return Value();
}

std::pair<std::string, std::string> getNameConTrol::getAttName(int64_t attId,
                                                               std::optional<double> value) const {
    const Value row = getCfgMsg("att_D", Value(attId));
    const std::string name = text(row.get("name"));
    if (!value) return {name, text(row.get("AttDec"))};
    std::string out = name;
    // The sign is added here for 0 and above. On an nType 1 row, a value of 5 gives the name, "+",
    // the number's text and "%".
    if (*value >= 0) out += "+";
    out += numberToText(*value);
    if (num(row.get("nType")) == 1) out += "%";
    return {name, out};
}

std::pair<std::string, int> getNameConTrol::getZBName(const Value& record,
                                                      std::optional<std::string> name) const {
    // A passed name wins, even an empty one, and spares the lookup. Otherwise the plain name is
    // taken, not displayName, so the result has no brackets.
    std::string shown = name ? *name : getAllMsg(num(record.get("cfgID"))).name;
    const double jd = num(record.get("jdValue"));
    // jdValue is both the flag and the row key of jianDingD: 0 or an absent field means no prefix.
    if (jd > 0) shown = text(getCfgMsg("jianDingD", Value(jd)).get("name")) + "·" + shown;
    // A level that svLevel does not yield is looked up as -1, and an index without an entry in
    // G_tb_TextColor ends as colour 2.
    const int colour = G_tb_TextColor.get(svLevel(num(record.get("yanse")), "yanse").value_or(-1)).value_or(2);
    return {shown, colour};
}

// The id's kind is not checked; it is looked up in goods_D whatever it is.
Value getNameConTrol::getGoodsName(double id) const {
    return getCfgMsg("goods_D", Value(id)).get("value1");
}
