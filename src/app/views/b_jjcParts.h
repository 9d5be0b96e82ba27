// Small readers and writers the arena screen's two files share: numbers of the arena's
// records, widget lookups by path, and the tiles drawn from another player's record.
#pragma once

#include <memory>
#include <string>

#include "app/common/svNumber.h"
#include "app/control/gNodeConTrol.h"
#include "platform/ui/UI.h"

namespace jjcParts {

using WidgetPtr = std::shared_ptr<pf::ui::Widget>;
using ComPtr = std::shared_ptr<pf::ui::Component>;

inline int64_t num(const Value& v, int64_t def = 0) {
    return svNumber(v, SvKind::Id, "arena number", def).value_or(def);
}
inline std::string str(const Value& v) {
    return v.isString() ? v.asString() : v.isNumber() ? v.toString() : std::string();
}
inline WidgetPtr sub(const WidgetPtr& w, const std::string& path) {
    auto c = w ? w->asCom() : nullptr;
    return c ? c->getChildByPath(path) : nullptr;
}
inline ComPtr subCom(const WidgetPtr& w, const std::string& path) {
    auto s = sub(w, path);
    return s ? s->asCom() : nullptr;
}
inline void setPage(const WidgetPtr& w, const std::string& name, int page) {
    auto c = w ? w->asCom() : nullptr;
    if (auto k = c ? c->getController(name) : nullptr) k->setSelectedIndex(page);
}
inline void setText(const WidgetPtr& w, const std::string& path, const std::string& t) {
    if (auto s = sub(w, path)) s->setText(t);
}
// A player's head tile from a cached record.
inline void playerHead(const ComPtr& head, const Value& user) {
    if (!head || !g_gNodeConTrol) return;
    const Value h = user.get("headMsg");
    g_gNodeConTrol->setPlayerHeadItem(head, h.get(Value(1)), h.get(Value(2)), h.get(Value(3)), user.get("roleLev"),
                                      user.get("nickName"));
}
// The hero tile "heroItem" + k of a row for entry k of the record's heroInfo (hidden
// without a hero); the entry, nil when there is none.
inline Value heroTile(const WidgetPtr& row, const Value& user, int k) {
    auto tile = subCom(row, "heroItem" + std::to_string(k));
    const Value hero = user.get("heroInfo").get(Value(k));
    const bool present = hero.isTable() && num(hero.get("id")) > 0;
    if (tile) tile->setVisible(present);
    if (present && g_gNodeConTrol && tile) g_gNodeConTrol->setPlayerHeroHeadItem(tile, hero);
    return present ? hero : Value();
}

}  // namespace jjcParts
