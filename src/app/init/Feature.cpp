/*
 * Keeps the registry of feature entries by name, where replacing or clearing an entry destroys it.
 */
#include "app/init/Feature.h"

namespace {
std::map<std::string, std::unique_ptr<FeatureEntry>>& features() {
    // Created on first use, so a registration finds the map ready however early it runs.
    static std::map<std::string, std::unique_ptr<FeatureEntry>> entries;
    return entries;
}
}  // namespace

FeatureEntry& registerFeature(const std::string& name) {
    auto& slot = features()[name];
    slot.reset();  // the old offers end before the new ones connect
    slot = std::make_unique<FeatureEntry>(name);
    return *slot;
}

const std::map<std::string, std::unique_ptr<FeatureEntry>>& registeredFeatures() {
    return features();
}

void resetFeatures() { features().clear(); }
