// The part of batLYFight that a fight answers the same way from its record store and its
// controller: the records, final attributes and aura of the store, and the controller's
// struck list, heal, revive, wake, threat, status and action end. `store` and `ctl` are the
// fight's globals; while one is absent its requests do nothing and answer nothing. The
// trial's fight (batLYTrialFight) and the idle battle's (batGJIdleFight) are built on it
// and answer the rest, where their controllers and screens differ.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/control/bat/batDefine.h"
#include "app/control/batLY/batLYSkillEngine.h"

template <class Store, std::unique_ptr<Store>& store, class Contorl, std::unique_ptr<Contorl>& ctl>
class batLYFightOn : public batLYFight {
  public:
    batRoleInfo* rec(int id) override { return store ? store->getBatInfo(id) : nullptr; }
    double fin(int id, int n, bool noStatus) override { return store ? store->fin(id, n, noStatus) : 0; }
    std::optional<double> aura(int key) override { return store ? store->getTbGuanghuanMSg(key) : std::nullopt; }
    void setAura(int key, double value) override {
        if (store) store->setTbGuanghuanMSg(key, value);
    }
    std::vector<int>& struck() override { return ctl ? ctl->beAttackMsg : empty_; }
    void heal(int id, double amount, std::optional<int> source, int outcome) override {
        if (ctl) ctl->zhiliaoContorl(id, amount, source, outcome == batStatusTypes::HX);
    }
    void revive(int id, double hp) override {
        if (ctl) ctl->FuhuoContorl(id, hp);
    }
    void wake(int id) override {
        if (ctl) ctl->huanxingContorl(id);
    }
    void addThreat(int id, double damage, std::optional<double> added) override {
        if (ctl) ctl->playerAddChouhen(id, damage, added);
    }
    void status(int id, int kind, int buf, double value, const std::string& text) override {
        if (ctl) ctl->statusContorl(id, kind, buf, value, text);
    }
    void endAction(int id, bool noNext) override {
        if (ctl) ctl->gameContorlOneEnd(id, noNext);
    }

  private:
    // The struck list while no controller exists.
    std::vector<int> empty_;
};
