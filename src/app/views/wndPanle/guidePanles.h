// The guide panel with the player groups and the customer-service form.
#pragma once

#include <string>

#include "app/common/panleMgr.h"

class ComponentGonglue : public PanleObj {
  public:
    void openWnd(const std::vector<Value>& args) override;
    // "QQ", the place from 1, "群：", the group number and a line break, per group.
    static std::string groupsText();
};

class ComponentKefu : public PanleObj {
  public:
    // Page 1 of c1 in a review build; btnMain3 sends the trimmed text (also an empty one).
    void openWnd(const std::vector<Value>& args) override;
    static std::string trimmed(const std::string& s);
};
