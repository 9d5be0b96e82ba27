// The controller load list ("app.control.init"): rule controllers and the battle lists, in load order.
#pragma once

#include <string>
#include <vector>

const std::vector<std::string>& controlInitList();
