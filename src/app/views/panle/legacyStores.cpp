/*
 * Hands out the global store object, or a static default while none is set.
 */
#include "app/views/panle/legacyStores.h"

std::unique_ptr<legacyStores> g_legacyStores;

legacyStores& legacy() {
    static legacyStores defaults;
    return g_legacyStores ? *g_legacyStores : defaults;
}
