// The blessing choice g_zhifuItem: the three blessings the blessing store offers, each with
// a button that sends the choice (request_getZhufuMsg) and leaves the popup open.
#pragma once

#include <memory>
#include <string>

#include "app/views/panle/popupParts.h"

class zhifuItem {
  public:
    // "ui://" + folder + "/" + name.
    static std::string getZhufuIcon(const std::string& icon, const std::string& iconPath);
    void openWnd();
    // Plays the slot's transition "t" + slot and closes the popup when it ends.
    void selectItem(int slot);
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& panel() const { return pair_.panel; }

  private:
    popup::Pair pair_;
};

extern std::unique_ptr<zhifuItem> g_zhifuItem;
