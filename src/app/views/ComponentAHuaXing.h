// The pet star-up panel ComponentAHuaXing: the pet to raise and three material slots
// filled through the pet picker; the merge is the server's to accept.
#pragma once

#include <vector>

#include "app/common/WndBase.h"

class ComponentAHuaXing : public WndBase {
  public:
    void initWnd() override;
    // With the pet id (a pet of the store).
    void openWnd(const std::vector<Value>& args) override;

    void setClItemALl();
    void showAnima();

    Value petCfgID;
    // Up to three material pet ids (a list 1..n).
    Value selPetMsg = Value::table();

  private:
    void setHead();
};
