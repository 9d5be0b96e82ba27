// The wait window "connectItem": a waiting label over the current window that closes
// itself after a number of seconds (20 unless told otherwise).
#pragma once

#include <memory>
#include <string>

#include "app/common/WndMgr.h"

inline constexpr int kConnectItemSeconds = 20;

class connectItem : public WndObj {
  public:
    // args: the message (optional), the seconds (optional).
    void openWnd(const std::vector<Value>& args) override;
    void setText(const Value& text);
    void proText(double percent);
};

// Closes the wait window when it is open.
void closeConnectItemWnd();

// The wait window's feature entry (its screen class); called from its module's loader.
void registerConnectItem();
