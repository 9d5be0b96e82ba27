// The GM command panel g_GMcPanle (package "d_GM", component "item_gm" on the UI root):
// the game master's commands, each one request_cmdMsg that the server judges and carries
// out. The hub's GM button opens it, shown to an account whose login answer said gm and, in
// a development run, on the Windows profile and in the test package (gmEntryShown()); the
// panel asks the same itself.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Widget.h"

class GMcPanle {
  public:
    // Builds the panel afresh over whatever is shown (nothing outside the GM shortcuts).
    void openWnd();
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& panel() const { return panel_; }

  private:
    void confirm();
    void direct(int page);
    void mail();
    void lookUp();
    void goodsOrDrop();
    // The own id, or the number in `playerID` when it holds one above 0.
    double target() const;
    std::string field(const std::string& name) const;
    void setField(const std::string& name, const std::string& text);
    int page(const char* controller) const;
    void toggle(const char* box, const char* other, int mailKind);

    std::shared_ptr<pf::ui::Component> panel_;
    // The name the last look-up gave, and the id typed for it.
    std::optional<std::string> name_;
    std::string nameId_;
};

extern std::unique_ptr<GMcPanle> g_GMcPanle;

namespace gmPanle {
// The trimmed text as a number, nullopt when it holds none.
std::optional<double> number(const std::string& text);
// Text without surrounding blanks.
std::string trim(const std::string& text);
// The numbers of a text split at "_" (empty for an empty text).
std::vector<double> splitNumbers(const std::string& text);
}  // namespace gmPanle
