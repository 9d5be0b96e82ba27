// g_equConTrol: the main attributes an equipment kind shows before it drops.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class equConTrol {
  public:
    // The two main values an item of the configuration shows; nothing for non-equipment.
    std::optional<std::pair<double, double>> dropZb_mainAttValue(int64_t cfgId) const;
};

extern std::unique_ptr<equConTrol> g_equConTrol;
