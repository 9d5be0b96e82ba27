// The text box g_sendmsgItem that sends a message to the server (request_msgString 2 with
// the text in `dec`); it stays open for the next message. No load list names its module.
#pragma once

#include <memory>

#include "app/views/panle/popupParts.h"

class sendmsgItem {
  public:
    void openWnd();
    void closeWnd();
    const std::shared_ptr<pf::ui::Component>& panel() const { return pair_.panel; }

  private:
    void send();
    popup::Pair pair_;
};

extern std::unique_ptr<sendmsgItem> g_sendmsgItem;
