// What the older pet and equipment panels (the item picker, the refine and inheritance
// panels) read about pets and the worn equipment, which no store of the game keeps: the
// pet records by id and their display orders, pet formulas, the worn slots and sets, an
// equipment score, and the pet request those panels send. Nothing installs a source in the
// running game (the pointers stay empty and the panels show no pet, no worn item and a
// score of 0); tests install fakes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "platform/value/Value.h"

class legacyPetSource {
  public:
    virtual ~legacyPetSource() = default;
    // The pet record (cfgID, yanse, Level, starLev, nExp, skillNum, skillMsg, isClock,
    // batIndex), nil when there is none.
    virtual Value getpetTbMsg(int64_t petId) const = 0;
    // Pet ids in the display order of a sort 1 to 3.
    virtual std::vector<int64_t> getSortPetMsg(int64_t sort) const = 0;
    virtual double getPetZZ(int64_t petId) const = 0;
    // The level of a pet skill (a petSkill_D id).
    virtual double getpetSkillTbMsgLev(int64_t skillId) const = 0;
    virtual double mathPetMaxExp(int64_t starLev) const = 0;
    // Base attribute 1 to 5 (5 is threat) at a level with an aptitude.
    virtual double mathPetBaseAtt(double level, int64_t index, double aptitude, int64_t petId) const = 0;
    virtual double mathPetAttCe(const Value& pet, int64_t index) const = 0;
    // The pet request of the older panels: refine 4 and level-up 6 with the pet id (item 0),
    // star-up 7 with the pet id and the star stone's item id.
    virtual void request_getPetMsg(int64_t nType, int64_t petId, int64_t itemId) = 0;
    // The pet selected in the pet window (its cutTouchID), 0 when none.
    virtual int64_t cutTouchID() const = 0;
};
extern std::unique_ptr<legacyPetSource> g_legacyPetMsg;

class legacyEquSource {
  public:
    virtual ~legacyEquSource() = default;
    // The equipment id the role wears in a slot 1 to 9, 0 when empty.
    virtual int64_t getTbZbID(int64_t slot) const = 0;
    // Set type -> worn pieces of that set.
    virtual std::map<int64_t, int64_t> tbTaozMsg() const = 0;
    // The equipment score, higher is better.
    virtual double mathEquPoint(int64_t equId) const = 0;
};
extern std::unique_ptr<legacyEquSource> g_legacyEquMsg;

// The role growth panels' formulas and request, which no module of the game provides.
class legacyRoleMath {
  public:
    virtual ~legacyRoleMath() = default;
    struct Cost {
        std::string text;
        double amount = 0;
    };
    // The coin cost of n levels.
    virtual Cost mathLevUpNeedCoin(int64_t n) const = 0;
    // The per-level gain of main attribute i (1 to 6).
    virtual double mathMainAttAdd(int64_t i) const = 0;
    virtual double mathJHNeedClNum() const = 0;
    virtual double mathZhuansNeedClNum() const = 0;
    // The level of the player's dungeon progress.
    virtual double getMapLev() const = 0;
    // The highest rebirth level.
    virtual double maxZhuanShengLev() const = 0;
    // Level-up (1, levels), evolution (2), rebirth (3).
    virtual void request_getRoleMsg(int64_t nType, int64_t value) = 0;
};
extern std::unique_ptr<legacyRoleMath> g_legacyRoleMath;
