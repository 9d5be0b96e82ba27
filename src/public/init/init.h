// The shared-definitions load list ("public.init"): ids and enumerations, then the
// message schema list.
#pragma once

#include <string>
#include <vector>

// Module names in order: "public.define", "public.protocol.init".
const std::vector<std::string>& publicInitList();

// Loads each module of the list once per process (later calls change nothing).
// Returns false when a module failed.
bool loadPublicInit();
