// The talent codex window tujianPanle: the talents of tianfu_D in five tabs by codex group
// (tjType), read by key 1, 2, 3 ... up to the first missing key.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/common/WndMgr.h"

class tujianPanle : public WndObj {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void setList();
    // The talent keys by codex group.
    static std::map<int64_t, std::vector<int64_t>> groupRows();

    int64_t curTouchType = 1;
    std::map<int64_t, std::vector<int64_t>> tbTjmsg;
};
