// Senders of the older popups' requests, beside g_svSendMsgControl's: the treasure dispatch
// (operation, treasure id, the heroes sent), the supply-quest hand-in (3, hand-in type,
// slot, item), the main quest (2 accept, 10 claim) and the map's boss reward (4 with the ad flag; 1 with a map).
#pragma once

#include "app/serverContorl/responseTag.h"
#include "platform/value/Value.h"

namespace svSendLegacy {

void request_BZContorl(Value nType = {}, Value id = {}, Value heroID = {});
void request_junxuMsg(Value nType = {}, Value jxType = {}, Value id = {}, Value value = {});
void request_mainRW(Value nType = {}, Value id = {});
void request_mapMsg(Value nType = {}, Value id = {}, Value value = {}, Value value2 = {}, Value isAds = {});
// A won fight's report (1, or 11 after a sweep) with the line-up; the callback, kept under
// kMapInfoTag, receives the drops and the heroes' experience gain.
inline constexpr int kMapInfoTag = 1100;
void request_mapInfo(Value nType, Value id, Value heroID, ResponseTagFunc callback);

}  // namespace svSendLegacy
