/*
 * Logs every key code, then turns Esc into an argument-less closeWnd call.
 */
#include "app/common/WndProc.h"

#include "app/common/WndMgr.h"
#include "app/common/cclog.h"

void WndProc(int keyCode) {
    cclog("WndProc", keyCode);
    constexpr int kEsc = 27;
    if (keyCode == kEsc && g_WndMgr) g_WndMgr->closeWnd();
}
