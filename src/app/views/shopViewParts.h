// Small readers shared by the shop, VIP, card, offer and reward screens: the counters, the
// account's other values and the role level as these screens read them (absent reads 0),
// and texts and pages of children that may be absent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UI.h"
#include "platform/value/Value.h"

namespace shopView {

// getAchivementFinishNum of the counter at the level.
int64_t achievement(int64_t type, int64_t level);
// getTaskFinishNum of the counter at the level, 0 when absent.
int64_t daily(int64_t id, int64_t level);
// The account's other value, 0 when absent.
double other(int64_t key);
double roleLev();
void setText(const std::shared_ptr<pf::ui::Widget>& parent, const std::string& path, const std::string& text);
void setPage(const std::shared_ptr<pf::ui::Widget>& w, const std::string& controller, int page);
std::shared_ptr<pf::ui::Component> com(const std::shared_ptr<pf::ui::Widget>& parent, const std::string& path);
std::shared_ptr<pf::ui::List> list(const std::shared_ptr<pf::ui::Widget>& parent, const std::string& path);
// A cell as an integer (0 when it holds none) and as a text.
int64_t num(const Value& v);
std::string str(const Value& v);
// The shown child of a list whose custom data is the value.
std::shared_ptr<pf::ui::Widget> shownChild(const std::shared_ptr<pf::ui::List>& list, int64_t data);

}  // namespace shopView
