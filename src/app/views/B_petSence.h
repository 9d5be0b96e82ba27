// The pet management screen B_petSence: the free or the bound pets, the detail of the
// touched pet with its actions (level-up, lock, recall, star-up, skill removal), the
// pet-skill books with their detail, the release of several pets and the pet places.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/common/WndBase.h"

class B_petSence : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    void setPetList();
    void setResItem();
    void setPetItemOne(const Value& petId);
    void setPetDecPanle(const Value& petId);
    void setPetDecPanleAtt(const Value& petId);
    void setPetDecPanleClock(const Value& petId);
    void initPetSkillList();
    void showSkillBookDec(const Value& bookId);
    void setPetSkillItemOne(const Value& bookId);

    // Skill removal from slot 1 to 5 of the touched pet.
    void removeSkill(int slot);

    Value touchPetID;
    Value showSkillID;
    const std::vector<int64_t>& listIds() const { return listIds_; }
    const std::vector<int64_t>& bookIds() const { return bookIds_; }
    const std::set<int64_t>& selection() const { return selection_; }
    const std::string& levRefusal() const { return levRefusal_; }

  private:
    ComponentPtr body() const { return childCom("decPanle"); }
    void drawRow(const ComponentPtr& row, int64_t petId);
    void drawBookRow(const ComponentPtr& row, int64_t bookId);
    void touchPet(int64_t petId);
    void flipRelease(int64_t petId);
    void redrawRows();
    void buyPlaces();
    // The row in view for an entry of the list, nullptr when it is not drawn.
    ComponentPtr rowOf(const std::string& list, int index) const;

    std::vector<int64_t> listIds_;
    std::vector<int64_t> bookIds_;
    std::set<int64_t> selection_;
    std::string levRefusal_;
};
