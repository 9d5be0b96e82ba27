// The data-store load list ("app.gData.init"): every store module, in load order.
#pragma once

#include <string>
#include <vector>

const std::vector<std::string>& gDataInitList();
