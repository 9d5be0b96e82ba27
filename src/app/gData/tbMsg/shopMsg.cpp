#include "app/gData/tbMsg/shopMsg.h"

std::unique_ptr<ShopMsg> g_ShopMsg;
