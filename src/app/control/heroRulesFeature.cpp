// Where the hero, equipment and pet rules join the rest of the game: their stores and
// controllers, the answers they handle, the methods they offer on the ports and the name and
// icon services of the window shell.
#include "app/control/a_mathConTrol.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/control/equConTrol.h"
#include "app/control/getNameConTrol.h"
#include "app/control/heroRuleLinks.h"
#include "app/control/iconConTrol.h"
#include "app/control/tianfuConTrol.h"
#include "app/control/uiPorts.h"
#include "app/control/zbContorl.h"
#include "app/gData/tbMsg/JdInfoMsg.h"
#include "app/gData/tbMsg/heroMsg.h"
#include "app/gData/tbMsg/petMsg.h"
#include "app/gData/tbMsg/playerMsg.h"
#include "app/gData/tbMsg/roleTuJianMsg.h"
#include "app/gData/tbMsg/shenqiMsg.h"
#include "app/gData/tbMsg/shimenMsg.h"
#include "app/serverContorl/svResponseActivity.h"
#include "app/gData/tbMsg/tianfuMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svResponseHero.h"
#include "app/serverContorl/svResponseTalent.h"
#include "app/serverContorl/svResponsePet.h"
#include "platform/module/Module.h"

namespace {

// What the battle engine reads of the heroes, pets and artifacts.
class HeroPetValues : public batHeroPetValues {
  public:
    // An empty result means that the store or the hero's record is missing, which the engine can
    // tell apart from an attribute of 0. The record is checked first because getAttValue is asked
    // only for heroes that are held.
    std::optional<double> getAttValue(int64_t heroId, int attId) const override {
        if (!g_heroMsg || !g_heroMsg->getheroInfoTbMsg().get(heroId).isTable()) return std::nullopt;
        return g_heroMsg->getAttValue(heroId, attId);
    }
    // 0 stands for no pet, and also covers a missing store and a record without petID.
    int64_t getHeroPetID(int64_t heroId) const override {
        return g_heroMsg ? g_heroMsg->getheroInfoTbMsg(heroId).get("petID").asInt(0) : 0;
    }
    Value getPetTbMsg(int64_t petId) const override {
        return g_petMsg ? g_petMsg->getPetTbMsg(petId) : Value();
    }
    // Passes the store's own optional through, so an empty answer can come from the store as well
    // as from its absence.
    std::optional<double> getPetAtt(int64_t petId, int attId) const override {
        return g_petMsg ? g_petMsg->getPetAtt(petId, attId) : std::nullopt;
    }
    // A write without a pet store is dropped silently. The same holds for the recalculation below.
    void setPetTbMsg(const Value& petRecord) override {
        if (g_petMsg) g_petMsg->setPetTbMsg(petRecord);
    }
    void mathPetAtt(int64_t petId) override {
        if (g_petMsg) g_petMsg->mathPetAtt(petId);
    }
    // Without the artifact store the bonus is 0, so the caller can add it without a test.
    double mathTbTfValue(int64_t artifactHeroId, int talent, int64_t heroId) const override {
        return g_shenqiMsg ? g_shenqiMsg->mathTbTfValue(artifactHeroId, talent, heroId) : 0;
    }
};

// Heroes with the hero, bag and equipment answers.
void registerHeroFeature() {
    // The bag and equipment answers are tied to this feature, not to zbMsg, so they are registered
    // when the heroMsg module runs. The offered method tests g_heroMsg at each call, since the
    // port can outlive or precede the store.
    registerFeature("heroMsg")
        .store(g_heroMsg)
        .answer("response_getHeroMsg", response_getHeroMsg)
        .answer("response_getBagMsg", response_getBagMsg)
        .answer("response_getEquMsg", response_getEquMsg)
        .offer(ports::g_heroMsg.reloadRoleAll, [] {
            if (g_heroMsg) g_heroMsg->reloadRoleAll();
        });
    // The adapter keeps no store of its own and looks at the globals on each call. It can thus be
    // handed over before the pet and artifact stores exist, and it follows them if they are
    // replaced.
    setBatHeroPetValues(std::make_shared<HeroPetValues>());
}

// The collection with the goods, role-skill, collection and battle-vault answers.
void registerCollectionFeature() {
    // Goods, role-skill and battle-vault answers depend on this module being run, although its
    // name mentions the collection alone.
    registerFeature("roleTuJianMsg")
        .store(g_TujianMsg)
        .answer("response_getGoodsMsg", response_getGoodsMsg)
        .answer("response_getRoleSkillMsg", response_getRoleSkillMsg)
        .answer("response_geTujianMsg", response_geTujianMsg)
        .answer("response_geBatMsg", response_geBatMsg);
}

// Pets with the pet answer.
void registerPetFeature() {
    // The offered method lets other modules start the pet store's initPetQBContorlAll through the
    // port, without including petMsg.h; it does nothing while no store is held.
    registerFeature("petMsg")
        .store(g_petMsg)
        .answer("response_petMsg", response_petMsg)
        .offer(ports::g_petMsg.initPetQBContorlAll, [] {
            if (g_petMsg) g_petMsg->initPetQBContorlAll();
        });
}

// This feature has no server answer of its own. Its two offers pass the received record on
// unchanged, and the record is dropped when the player store is absent.
void registerPlayerFeature() {
    registerFeature("playerMsg")
        .store(g_playerMsg)
        .offer(ports::g_playerMsg.saveGetUserIDMsg1,
               [](const Value& r) {
                   if (g_playerMsg) g_playerMsg->saveGetUserIDMsg1(r);
               })
        .offer(ports::g_playerMsg.saveGetUserIDMsg6, [](const Value& r) {
            if (g_playerMsg) g_playerMsg->saveGetUserIDMsg6(r);
        });
}

// The port answers 0 without a store, the same fallback as ruleSectSkill, which reads g_shimenMsg
// directly and not through this port. Keep the two alike, or the same skill could give different
// values by route.
void registerSectFeature() {
    registerFeature("shimenMsg")
        .store(g_shimenMsg)
        .answer("response_smInfo", response_smInfo)
        .offer(ports::g_shimenMsg.getSmSkillValue, [](int kind) {
        return g_shimenMsg ? g_shimenMsg->getSmSkillValue(kind) : 0.0;
    });
}

// Also installs the shell hooks, as registerIcons does, so they are in place whichever of the two
// modules runs first.
void registerNames() {
    registerFeature("getNameConTrol").store(g_getNameConTrol);
    installHeroRuleLinks();
}

// controlInitList puts iconConTrol before getNameConTrol, so on that path the name hook is
// installed here while the name service may still be missing. The hook's own null test covers that
// interval.
void registerIcons() {
    registerFeature("iconConTrol").store(g_iconConTrol);
    installHeroRuleLinks();
}

}  // namespace

PF_REGISTER_MODULE("app.gData.tbMsg.heroMsg", [] { registerHeroFeature(); });
// Store only: the equipment answer is registered with heroMsg above.
PF_REGISTER_MODULE("app.gData.tbMsg.zbMsg", [] { registerFeature("zbMsg").store(g_zbMsg); });
PF_REGISTER_MODULE("app.gData.tbMsg.petMsg", [] { registerPetFeature(); });
PF_REGISTER_MODULE("app.gData.tbMsg.playerMsg", [] { registerPlayerFeature(); });
PF_REGISTER_MODULE("app.gData.tbMsg.shimenMsg", [] { registerSectFeature(); });
PF_REGISTER_MODULE("app.gData.tbMsg.roleTuJianMsg", [] { registerCollectionFeature(); });
// No port is offered: ruleTalent reads g_tianfuMsg directly.
PF_REGISTER_MODULE("app.gData.tbMsg.tianfuMsg", [] {
    registerFeature("tianfuMsg").store(g_tianfuMsg).answer("response_getTianfuMsg", response_getTianfuMsg);
});
PF_REGISTER_MODULE("app.gData.tbMsg.shenqiMsg", [] {
    registerFeature("shenqiMsg").store(g_shenqiMsg).answer("response_shenqiInfo", response_shenqiInfo);
});
PF_REGISTER_MODULE("app.gData.tbMsg.JdInfoMsg", [] { registerFeature("JdInfoMsg").store(g_JdInfoMsg); });
// From here on the names must equal those controlInitList builds by putting "app.control." before
// each entry, unusual spellings such as zbContorl included. Renaming one means changing both
// places.
PF_REGISTER_MODULE("app.control.getNameConTrol", [] { registerNames(); });
PF_REGISTER_MODULE("app.control.iconConTrol", [] { registerIcons(); });
PF_REGISTER_MODULE("app.control.zbContorl", [] { registerFeature("zbContorl").store(g_zbContorl); });
PF_REGISTER_MODULE("app.control.a_mathConTrol",
                   [] { registerFeature("a_mathConTrol").store(g_mathConTrol); });
PF_REGISTER_MODULE("app.control.equConTrol", [] { registerFeature("equConTrol").store(g_equConTrol); });
// The load list places this after bat.init, so code run by that list cannot count on
// g_tianfuConTrol being set yet.
PF_REGISTER_MODULE("app.control.tianfuConTrol",
                   [] { registerFeature("tianfuConTrol").store(g_tianfuConTrol); });
