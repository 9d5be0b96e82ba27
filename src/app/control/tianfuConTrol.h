// g_tianfuConTrol: a talent-value cache with no reader; it is only ever emptied whole.
#pragma once

#include <memory>

#include "platform/value/Value.h"

class tianfuConTrol {
  public:
    void reloadTbTfValue() { tbTfValue = Value::table(); }
    Value tbTfValue = Value::table();
};

extern std::unique_ptr<tianfuConTrol> g_tianfuConTrol;
