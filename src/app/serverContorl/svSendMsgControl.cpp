// The request senders ("app.serverContorl.svSendMsgControl") and the module list
// "app.serverContorl.init".
#include "app/serverContorl/svSendMsgControl.h"

#include "app/gData/tbMsg/mailMsg.h"
#include "app/serverContorl/svSendLegacy.h"

#include <stdexcept>

#include "app/common/cclog.h"
#include "app/msg/WebSocket.h"
#include "platform/module/Module.h"

// Null until the module below has run, and replaced when that module runs again, so callers should
// test it and not keep the raw pointer.
std::unique_ptr<svSendMsgControl> g_svSendMsgControl;

namespace {
// Tag 0 marks a message sent without a stored callback; the real tags start at 1.
constexpr int kNoTag = 0;

// The writer lives in a function-local static, built on first use, so it can be installed before a
// sender object exists, whatever the order in which the modules load.
std::function<void(const Value&, const Value&)>& guideRecordWriter() {
    static std::function<void(const Value&, const Value&)> writer;
    return writer;
}
}  // namespace

void svSendMsgControl::setGuideRecordWriter(
    std::function<void(const Value& id, const Value& record)> writer) {
    // A later call replaces the earlier writer, and an empty function switches off the local
    // recording in request_newGuide.
    guideRecordWriter() = std::move(writer);
}

namespace {
// Builds the record (absent fields left out), stores the callback (when tag > 0), logs and sends.
void sendRecord(const char* name, int tag, const Cb& callback,
                std::initializer_list<std::pair<const char*, Value>> fields) {
    // The order of the steps matters: the record is complete before it is logged, and the callback
    // is in place before the message leaves, so that a quick reply already finds it.
    Value record = Value::table();
    for (const auto& [field, value] : fields) {
        // Only nil counts as absent. From nType 1, id nil and value 0 the record gets nType 1 and
        // value 0, because a zero is a real value and is still sent.
        if (!value.isNil()) record.set(field, value);
    }
    // The masked form is built only while logging is on; the record sent below is the unmasked
    // one.
    if (isCclogOn()) cclog(std::string(name), WebSocketMgr::maskedForLog(name, record));
    // With a real tag the registry is called even when the callback is empty; tag 0 leaves the
    // registry alone, so such a message cannot disturb a pending callback.
    if (tag != kNoTag) setResponseTagFunc(tag, callback);
    sendWsSocketData(name, record);
}
}  // namespace

// Forwards to the file-local function, which the svSendLegacy functions call too, so both families
// of senders build, log and send in the same way.
void svSendMsgControl::send(const char* name, int tag, const Cb& callback,
                            std::initializer_list<std::pair<const char*, Value>> fields) {
    sendRecord(name, tag, callback, fields);
}

// The callback is the first argument here, so a caller can pass it alone and leave the type and
// value out of the record.
void svSendMsgControl::request_time(Cb callback, Value nType, Value nValue) {
    send("request_time", svTag::time, callback, {{"nType", nType}, {"nValue", nValue}});
}

void svSendMsgControl::request_getInitMsg(Value nType, Value userID, Cb callback) {
    send("request_getInitMsg", svTag::getInitMsg, callback, {{"nType", nType}, {"userID", userID}});
}

void svSendMsgControl::request_setName(Value nType, Value name, Cb callback, Value value) {
    send("request_setName", svTag::setName, callback,
         {{"nType", nType}, {"name", name}, {"value", value}});
}

// The type travels under the key itype here, not nType. The quoted keys are part of the message
// and have to stay as they are when a parameter is renamed.
void svSendMsgControl::request_taskInfo(Value itype, Value renwuID, Value taskid, Cb callback) {
    send("request_taskInfo", svTag::taskInfo, callback,
         {{"itype", itype}, {"renwuID", renwuID}, {"taskid", taskid}});
}

// The callback sits before sting2 and valueList, so a caller who needs one of those but no
// callback has to pass an empty one in its place.
void svSendMsgControl::request_msgString(Value nType, Value dec, Value value1, Value value2,
                                         Value sting1, Cb callback, Value sting2, Value valueList) {
    send("request_msgString", svTag::msgString, callback,
         {{"nType", nType},
          {"dec", dec},
          {"value1", value1},
          {"value2", value2},
          {"sting1", sting1},
          {"sting2", sting2},
          {"valueList", valueList}});
}

void svSendMsgControl::request_videoAD(Value nType, Value status, Value resultType, Cb callback,
                                       Value value) {
    send("request_videoAD", svTag::videoAD, callback,
         {{"nType", nType}, {"status", status}, {"resultType", resultType}, {"value", value}});
}

void svSendMsgControl::request_cmdMsg(Value cmd, Value value1, Value value2, Value value3,
                                      Cb callback, Value sting1) {
    send("request_cmdMsg", svTag::cmdMsg, callback,
         {{"cmd", cmd},
          {"value1", value1},
          {"value2", value2},
          {"value3", value3},
          {"sting1", sting1}});
}

void svSendMsgControl::request_mail(Value nType, Value mailID, Cb callback) {
    // The mail store is told before the message leaves, so the note is there when the reply
    // arrives. It is called for every type: type 1 with mail 7 notes 7, while another type or a
    // missing one notes nil.
    if (g_mailMsg) g_mailMsg->noteSent(nType.asInt(0) == 1 ? mailID : Value());
    send("request_mail", svTag::mail, callback, {{"nType", nType}, {"mailID", mailID}});
}

void svSendMsgControl::request_getHeroMsg(Value nType, Value id, Value value, Cb callback) {
    send("request_getHeroMsg", svTag::getHeroMsg, callback,
         {{"nType", nType}, {"id", id}, {"value", value}});
}

void svSendMsgControl::request_getEquMsg(Value nType, Value id, Value value, Value tbClientMsg,
                                         Cb callback) {
    send("request_getEquMsg", svTag::getEquMsg, callback,
         {{"nType", nType}, {"id", id}, {"value", value}, {"tbClientMsg", tbClientMsg}});
}

void svSendMsgControl::request_getBagMsg(Value nType, Value id, Value value, Cb callback) {
    send("request_getBagMsg", svTag::getBagMsg, callback,
         {{"nType", nType}, {"id", id}, {"value", value}});
}

void svSendMsgControl::request_geTujianMsg(Value nType, Value id, Value value, Cb callback) {
    send("request_geTujianMsg", svTag::geTujianMsg, callback,
         {{"nType", nType}, {"id", id}, {"value", value}});
}

// Takes no callback and passes tag 0, so a caller cannot wait for the reply through the tag
// registry. The same holds for the other senders that pass kNoTag.
void svSendMsgControl::request_geBatMsg(Value nType, Value id, Value value, Value valueStr) {
    send("request_geBatMsg", kNoTag, {},
         {{"nType", nType}, {"id", id}, {"value", value}, {"valueStr", valueStr}});
}

void svSendMsgControl::request_geDaliyMsg(Value nType, Value id, Value value) {
    send("request_geDaliyMsg", kNoTag, {}, {{"nType", nType}, {"id", id}, {"value", value}});
}

void svSendMsgControl::request_batAISet(Value id, Value value) {
    send("request_batAISet", kNoTag, {}, {{"id", id}, {"value", value}});
}

void svSendMsgControl::request_getChengjiuMsg(Value nType, Value id, Value value) {
    send("request_getChengjiuMsg", kNoTag, {}, {{"nType", nType}, {"id", id}, {"value", value}});
}

void svSendMsgControl::request_getShopMsg(Value nType, Value id, Value value, Cb callback) {
    send("request_getShopMsg", svTag::getShopMsg, callback,
         {{"nType", nType}, {"id", id}, {"value", value}});
}

void svSendMsgControl::request_getqianDaoMsg(Value nType, Value id, Value value) {
    send("request_getqianDaoMsg", kNoTag, {}, {{"nType", nType}, {"id", id}, {"value", value}});
}

void svSendMsgControl::request_getBaozangMsg(Value nType, Value id, Value value) {
    send("request_getBaozangMsg", kNoTag, {}, {{"nType", nType}, {"id", id}, {"value", value}});
}

void svSendMsgControl::request_rankInfo(Value nType, Value id, Value value1, Value value2,
                                        Value value3, Cb callback) {
    send(
        "request_rankInfo", svTag::rankInfo, callback,
        {{"nType", nType}, {"id", id}, {"value1", value1}, {"value2", value2}, {"value3", value3}});
}

void svSendMsgControl::request_geFubenMsg(Value nType, Value id, Value value, Cb callback,
                                          Value tbValue1, Value tbValue2) {
    send("request_geFubenMsg", svTag::geFubenMsg, callback,
         {{"nType", nType},
          {"id", id},
          {"value", value},
          {"tbValue1", tbValue1},
          {"tbValue2", tbValue2}});
}

void svSendMsgControl::request_headShop(Value nType, Value id, Value value, Cb callback) {
    send("request_headShop", svTag::headShop, callback,
         {{"nType", nType}, {"id", id}, {"value", value}});
}

void svSendMsgControl::request_geLiandanMsg(Value nType, Value id, Value value, Value euqId,
                                            Cb callback, Value tbMsg) {
    send("request_geLiandanMsg", svTag::geLiandanMsg, callback,
         {{"nType", nType}, {"id", id}, {"value", value}, {"euqId", euqId}, {"tbMsg", tbMsg}});
}

void svSendMsgControl::request_tanxianMsg(Value nType, Value id, Value tbMsg, Cb callback) {
    send("request_tanxianMsg", svTag::tanxianMsg, callback,
         {{"nType", nType}, {"id", id}, {"tbMsg", tbMsg}});
}

void svSendMsgControl::request_getTianfuMsg(Value nType, Value id, Value value, Cb callback) {
    send("request_getTianfuMsg", svTag::getTianfuMsg, callback,
         {{"nType", nType}, {"id", id}, {"value", value}});
}

void svSendMsgControl::request_fubenPk(Value nType, Value id, Value value, Cb callback) {
    send("request_fubenPk", svTag::fubenPk, callback,
         {{"nType", nType}, {"id", id}, {"value", value}});
}

void svSendMsgControl::request_daoyuMsg(Value nType, Value id, Value value, Cb callback,
                                        Value value1) {
    send("request_daoyuMsg", svTag::daoyuMsg, callback,
         {{"nType", nType}, {"id", id}, {"value", value}, {"value1", value1}});
}

// The client table comes before the value in the arguments, the reverse of request_getEquMsg. Both
// are of type Value, so swapped arguments compile and end up under the wrong keys.
void svSendMsgControl::request_petMsg(Value nType, Value id, Value tbClientMsg, Value value,
                                      Cb callback) {
    send("request_petMsg", svTag::petMsg, callback,
         {{"nType", nType}, {"id", id}, {"value", value}, {"tbClientMsg", tbClientMsg}});
}

void svSendMsgControl::request_smInfo(Value nType, Value id, Value tbClientMsg, Value value,
                                      Cb callback) {
    send("request_smInfo", svTag::smInfo, callback,
         {{"nType", nType}, {"id", id}, {"value", value}, {"tbClientMsg", tbClientMsg}});
}

void svSendMsgControl::request_shilianInfo(Value nType, Value id, Value tbClientMsg, Value value,
                                           Cb callback) {
    send("request_shilianInfo", svTag::shilianInfo, callback,
         {{"nType", nType}, {"id", id}, {"value", value}, {"tbClientMsg", tbClientMsg}});
}

// Two client tables come before the value here, and each has a key of its own; a caller with only
// the second one passes nil for the first, which then stays out of the record.
void svSendMsgControl::request_farmInfo(Value nType, Value id, Value tbClientMsg,
                                        Value tbClientMsg2, Value value, Cb callback) {
    send("request_farmInfo", svTag::farmInfo, callback,
         {{"nType", nType},
          {"id", id},
          {"value", value},
          {"tbClientMsg", tbClientMsg},
          {"tbClientMsg2", tbClientMsg2}});
}

void svSendMsgControl::request_newGuide(Value id, Value nType, Value value, Cb callback) {
    // Type 1 records the step locally before the request leaves, whatever the connection.
    if (nType.isNumber() && nType.asNumber() == 1 && guideRecordWriter()) {
        // The local record names the value status, while the message keeps the key value. With id
        // 12 and value 3 the writer gets 12 and the record {id: 12, status: 3}; without a value
        // the record has no status.
        Value record = Value::object({{"id", id}});
        if (!value.isNil()) record.set("status", value);
        guideRecordWriter()(id, record);
    }
    send("request_newGuide", svTag::newGuide, callback,
         {{"id", id}, {"nType", nType}, {"value", value}});
}

// Takes no callback: an empty one goes under the tag, and response_shenqiInfo does its work
// without running a tag.
void svSendMsgControl::request_shenqiInfo(Value nType, Value id) {
    send("request_shenqiInfo", svTag::shenqiInfo, {}, {{"nType", nType}, {"id", id}});
}

// Uses the same tag number, 25, as request_shenqiInfo. Both pass an empty callback, so neither
// displaces one given to the other; adding a callback parameter to either would end that.
void svSendMsgControl::request_jjcInfo(Value nType, Value id, Value value, Value tbClientMsg) {
    send("request_jjcInfo", svTag::jjcInfo, {},
         {{"nType", nType}, {"id", id}, {"value", value}, {"tbClientMsg", tbClientMsg}});
}

void svSendMsgControl::request_fangzhiInfo(Value nType, Value id, Value value, Value tbBatHeroID) {
    send("request_fangzhiInfo", kNoTag, {},
         {{"nType", nType}, {"id", id}, {"value", value}, {"tbBatHeroID", tbBatHeroID}});
}

void svSendMsgControl::request_getResMsg(Value nType, Value id, Cb callback) {
    send("request_getResMsg", svTag::getResMsg, callback, {{"nType", nType}, {"id", id}});
}

void svSendMsgControl::request_heroDecMsg(Value nType, Value id, Value tbValue) {
    send("request_heroDecMsg", kNoTag, {}, {{"nType", nType}, {"id", id}, {"tbValue", tbValue}});
}

void svSendMsgControl::request_getGoodsMsg(Value nType, Value id, Value value, Value tbClientMsg) {
    send("request_getGoodsMsg", kNoTag, {},
         {{"nType", nType}, {"id", id}, {"value", value}, {"tbClientMsg", tbClientMsg}});
}

// The id comes before the type here, as in request_newGuide and unlike the senders that start with
// nType.
void svSendMsgControl::request_getZhufuMsg(Value id, Value nType) {
    send("request_getZhufuMsg", kNoTag, {}, {{"id", id}, {"nType", nType}});
}

// Each run builds a new sender object and destroys the previous one. The guide writer is not part
// of the object, so it outlives the change.
PF_REGISTER_MODULE("app.serverContorl.svSendMsgControl",
                   [] { g_svSendMsgControl = std::make_unique<svSendMsgControl>(); });

// The senders, then the response controller; callbacks of an earlier load are forgotten.
PF_REGISTER_MODULE("app.serverContorl.init", [] {
    // Cleared before the modules load, so that a callback stored while they load is not wiped
    // along with the old ones.
    clearResponseTagFuncs();
    for (const char* name :
         {"app.serverContorl.svSendMsgControl", "app.serverContorl.svResponseMsgControl"}) {
        // A module that is not registered is skipped without an error, but one that is registered
        // and fails to load stops the start with an exception naming it.
        if (pf::hasModule(name) && pf::loadModule(name) == pf::LoadResult::Failed)
            throw std::runtime_error(std::string("module failed: ") + name);
    }
});

namespace svSendLegacy {

// The functions of this namespace call sendRecord directly, so they work even while
// g_svSendMsgControl is null.
void request_BZContorl(Value nType, Value id, Value heroID) {
    sendRecord("request_BZContorl", kNoTag, {}, {{"nType", nType}, {"id", id}, {"heroID", heroID}});
}

void request_junxuMsg(Value nType, Value jxType, Value id, Value value) {
    sendRecord("request_junxuMsg", kNoTag, {},
               {{"nType", nType}, {"jxType", jxType}, {"id", id}, {"value", value}});
}


void request_mainRW(Value nType, Value id) {
    sendRecord("request_mainRW", kNoTag, {}, {{"nType", nType}, {"id", id}});
}

void request_mapMsg(Value nType, Value id, Value value, Value value2, Value isAds) {
    sendRecord("request_mapMsg", kNoTag, {},
               {{"nType", nType}, {"id", id}, {"value", value}, {"value2", value2}, {"isAds", isAds}});
}

// The only function of this namespace that stores a callback. Its tag, 1100, lies apart from the
// svTag numbers, so it replaces no callback of those senders; a second report replaces the first
// one's callback.
void request_mapInfo(Value nType, Value id, Value heroID, ResponseTagFunc callback) {
    sendRecord("request_mapInfo", kMapInfoTag, callback, {{"nType", nType}, {"id", id}, {"heroID", heroID}});
}

}  // namespace svSendLegacy
