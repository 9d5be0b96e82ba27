// The artifact screen b_shenqi: every listed hero's exclusive artifact, and the detail of the
// selected one with its first two awakenings. It reads the artifact store when it opens and
// when a hero is selected; it sends nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

namespace shenqiScreen {
// Fills an artifact tile (icon, level, fragment bar; the name when withName) for the hero's
// artifact; false when the hero has no artifact to show (no row, or a row without dname).
bool setSqItem(const std::shared_ptr<pf::ui::Component>& tile, int64_t heroId, bool withName);
// The awakening text: the skill text with x replaced by value x level, and the per-level note.
std::string awakeningText(int64_t artifactId, int awakening, int64_t level);
}  // namespace shenqiScreen

class b_shenqi : public WndBase {
  public:
    void openWnd(const std::vector<Value>& args) override;
    void touchHero(int64_t heroId);

    int64_t heroID = 0;
    std::vector<int64_t> heroList;

  private:
    void drawEntry(const std::shared_ptr<pf::ui::Component>& entry, int64_t heroId);
};

void registerShenqiScreen();
