// Fixture of the hero, equipment and pet rules and their answers: the shipped sample tables,
// the rule controllers, and the sample server's scenario, whose answers are encoded by the
// server's codec and decoded by the client's, as on the wire.
#pragma once

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "app/control/a_mathConTrol.h"
#include "app/control/equConTrol.h"
#include "app/control/getNameConTrol.h"
#include "app/control/zbContorl.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/gData/tbMsg/playerMsg.h"
#include "app/gData/tbMsg/shenqiMsg.h"
#include "app/gData/tbMsg/tianfuMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/serverContorl/core/CoreEnv.h"

class HeroEnv : public CoreEnv {
  protected:
    bool useSampleDatabase() const override { return true; }

    void SetUp() override {
        CoreEnv::SetUp();
        if (HasFatalFailure()) return;
        for (const char* m : {"app.control.iconConTrol", "app.control.getNameConTrol",
                              "app.control.zbContorl", "app.control.a_mathConTrol",
                              "app.control.equConTrol", "app.control.tianfuConTrol"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        std::string err;
        ASSERT_TRUE(endpoint->loadScenarioFile(
            std::string(GAME_SOURCE_DIR) + "/tools/devserver/sample/scenario.json", &err))
            << err;
    }

    // A record as the client reads it after the wire: encoded by the server's codec from the
    // schema texts and decoded by the client's.
    Value wire(const std::string& message, const Value& record) {
        const auto frame = endpoint->frame(message, record);
        EXPECT_TRUE(frame.has_value()) << message;
        if (!frame) return Value();
        std::string err;
        auto decoded = WebSocket->proto_parse->decode(message, frame->substr(3), &err);
        EXPECT_TRUE(decoded.has_value()) << message << ": " << err;
        return decoded.value_or(Value());
    }

    // The sample server's answers to one request, decoded.
    std::vector<std::pair<std::string, Value>> answers(const std::string& request, Value record) {
        std::vector<std::pair<std::string, Value>> out;
        const auto frame = endpoint->frame(request, record);
        EXPECT_TRUE(frame.has_value()) << request;
        if (!frame) return out;
        const int conn = endpoint->openConnection("/1.0/websocket", "uid=0");
        for (const auto& send : endpoint->onFrame(conn, *frame).sends)
            out.emplace_back(send.message, wire(send.message, send.record));
        return out;
    }

    // The first answer of that name to the request (nil when none).
    Value answer(const std::string& request, Value record = Value::table()) {
        for (auto& [name, rec] : answers(request, record)) return rec;
        return Value();
    }

    // The sample account as the login leaves it: the initial answers through their handlers;
    // pets, talents and artifacts stored as their loads store them; the bonds counted once.
    void loginSample() {
        for (const auto& [req, nType] : std::vector<std::pair<const char*, int>>{
                 {"request_getInitMsg", -1}, {"request_getBagMsg", 1}, {"request_getBagMsg", 2},
                 {"request_getBagMsg", 3},   {"request_getBagMsg", 0}, {"request_getEquMsg", 0},
                 {"request_getHeroMsg", 0},  {"request_geTujianMsg", 0}, {"request_headShop", 1}}) {
            Value rec = Value::table();
            if (nType >= 0) rec.set("nType", nType);
            for (auto& [name, a] : answers(req, rec)) deliver(name, a);
        }
        g_petMsg->setPetTbMsgAll(answer("request_petMsg", Value::object({{"nType", 0}})).get("tbPetInfo"));
        const Value tf = answer("request_getTianfuMsg");
        g_tianfuMsg->setTianfuTbMsgAll(tf.get("tianfuInfo"));
        g_tianfuMsg->setQinglianTbMsg(tf.get("qinglianInfo"));
        g_shenqiMsg->setAllshenqi(answer("request_shenqiInfo").get("shenqiInfo"));
        g_petMsg->initPetQBContorlAll();
    }

    static constexpr int64_t kHero1 = 90000001, kHero2 = 90000002, kHero3 = 90000003;
};
