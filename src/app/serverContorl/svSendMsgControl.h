// The request senders: one method per request message. Each builds the record from its
// arguments (an absent argument leaves its field out), stores the callback under the
// message's response tag and hands the record to the socket client.
#pragma once

#include <functional>
#include <memory>

#include "app/serverContorl/responseTag.h"
#include "platform/value/Value.h"

using Cb = ResponseTagFunc;

// Response tags of the senders.
namespace svTag {
inline constexpr int time = 1, getInitMsg = 2, setName = 3, taskInfo = 4, msgString = 5,
                     videoAD = 6, cmdMsg = 7, mail = 8, getResMsg = 9, getHeroMsg = 10,
                     getEquMsg = 11, getBagMsg = 12, rankInfo = 13, geFubenMsg = 14, headShop = 15,
                     geLiandanMsg = 16, tanxianMsg = 17, getTianfuMsg = 18, fubenPk = 19,
                     daoyuMsg = 20, petMsg = 21, smInfo = 22, shilianInfo = 23, newGuide = 24,
                     shenqiInfo = 25, jjcInfo = 25,
                     // The farm keeps a tag of its own, so that a farm request never wipes
                     // the tutorial's pending callback under 24.
    farmInfo = 26, geTujianMsg = 1000, getShopMsg = 1001;
}  // namespace svTag

class svSendMsgControl {
  public:
    void request_time(Cb callback = {}, Value nType = {}, Value nValue = {});
    void request_getInitMsg(Value nType = {}, Value userID = {}, Cb callback = {});
    void request_setName(Value nType = {}, Value name = {}, Cb callback = {}, Value value = {});
    void request_taskInfo(Value itype = {}, Value renwuID = {}, Value taskid = {},
                          Cb callback = {});
    void request_msgString(Value nType = {}, Value dec = {}, Value value1 = {}, Value value2 = {},
                           Value sting1 = {}, Cb callback = {}, Value sting2 = {},
                           Value valueList = {});
    void request_videoAD(Value nType = {}, Value status = {}, Value resultType = {},
                         Cb callback = {}, Value value = {});
    void request_cmdMsg(Value cmd = {}, Value value1 = {}, Value value2 = {}, Value value3 = {},
                        Cb callback = {}, Value sting1 = {});
    void request_mail(Value nType = {}, Value mailID = {}, Cb callback = {});
    void request_getHeroMsg(Value nType = {}, Value id = {}, Value value = {}, Cb callback = {});
    void request_getEquMsg(Value nType = {}, Value id = {}, Value value = {},
                           Value tbClientMsg = {}, Cb callback = {});
    void request_getBagMsg(Value nType = {}, Value id = {}, Value value = {}, Cb callback = {});
    void request_geTujianMsg(Value nType = {}, Value id = {}, Value value = {}, Cb callback = {});
    void request_geBatMsg(Value nType = {}, Value id = {}, Value value = {}, Value valueStr = {});
    void request_geDaliyMsg(Value nType = {}, Value id = {}, Value value = {});
    void request_getChengjiuMsg(Value nType = {}, Value id = {}, Value value = {});
    void request_getShopMsg(Value nType = {}, Value id = {}, Value value = {}, Cb callback = {});
    void request_getqianDaoMsg(Value nType = {}, Value id = {}, Value value = {});
    void request_getBaozangMsg(Value nType = {}, Value id = {}, Value value = {});
    // A battle AI choice: behaviour 1 to 4 (id) and its value 1 to 3.
    void request_batAISet(Value id = {}, Value value = {});
    void request_rankInfo(Value nType = {}, Value id = {}, Value value1 = {}, Value value2 = {},
                          Value value3 = {}, Cb callback = {});
    void request_geFubenMsg(Value nType = {}, Value id = {}, Value value = {}, Cb callback = {},
                            Value tbValue1 = {}, Value tbValue2 = {});
    void request_headShop(Value nType = {}, Value id = {}, Value value = {}, Cb callback = {});
    void request_geLiandanMsg(Value nType = {}, Value id = {}, Value value = {}, Value euqId = {},
                              Cb callback = {}, Value tbMsg = {});
    void request_tanxianMsg(Value nType = {}, Value id = {}, Value tbMsg = {}, Cb callback = {});
    void request_getTianfuMsg(Value nType = {}, Value id = {}, Value value = {}, Cb callback = {});
    void request_fubenPk(Value nType = {}, Value id = {}, Value value = {}, Cb callback = {});
    void request_daoyuMsg(Value nType = {}, Value id = {}, Value value = {}, Cb callback = {},
                          Value value1 = {});
    void request_petMsg(Value nType = {}, Value id = {}, Value tbClientMsg = {}, Value value = {},
                        Cb callback = {});
    void request_smInfo(Value nType = {}, Value id = {}, Value tbClientMsg = {}, Value value = {},
                        Cb callback = {});
    void request_shilianInfo(Value nType = {}, Value id = {}, Value tbClientMsg = {},
                             Value value = {}, Cb callback = {});
    void request_farmInfo(Value nType = {}, Value id = {}, Value tbClientMsg = {},
                          Value tbClientMsg2 = {}, Value value = {}, Cb callback = {});
    void request_newGuide(Value id = {}, Value nType = {}, Value value = {}, Cb callback = {});
    void request_shenqiInfo(Value nType = {}, Value id = {});
    void request_jjcInfo(Value nType = {}, Value id = {}, Value value = {}, Value tbClientMsg = {});
    void request_fangzhiInfo(Value nType = {}, Value id = {}, Value value = {},
                             Value tbBatHeroID = {});
    void request_getResMsg(Value nType = {}, Value id = {}, Cb callback = {});
    // The older hero detail panel's actions (operation, hero id, values in order).
    void request_heroDecMsg(Value nType = {}, Value id = {}, Value tbValue = {});
    void request_getGoodsMsg(Value nType = {}, Value id = {}, Value value = {}, Value tbClientMsg = {});
    void request_getZhufuMsg(Value id = {}, Value nType = {});

    // Writes the local tutorial status record of an id before request_newGuide of type 1
    // leaves ((id, new record)); the tutorial store installs it when it loads.
    static void setGuideRecordWriter(
        std::function<void(const Value& id, const Value& record)> writer);

  private:
    // Stores the callback (when tag > 0), logs and sends.
    void send(const char* name, int tag, const Cb& callback,
              std::initializer_list<std::pair<const char*, Value>> fields);
};

// Created by the module "app.serverContorl.svSendMsgControl".
extern std::unique_ptr<svSendMsgControl> g_svSendMsgControl;
