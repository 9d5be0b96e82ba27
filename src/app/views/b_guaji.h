// The older pet hang-up window b_guaji: the hang-up floor, the enemies' health range, the
// kill rate and the offline time from g_petBatMsg, and the drawing of its six pet slots
// and six enemy slots. Its two buttons have no action yet.
#pragma once

#include <cstdint>

#include "app/common/WndBase.h"

class b_guaji : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    // Draws pet slot `petItem` + id from its slot record.
    void setPetItem(int64_t slotId);
    // Puts one of the floor's enemy animations into enemy slot `enemyItem` + id.
    void setEnemyItem(int64_t slotId);

  private:
    void setPetPanle(const ComponentPtr& slot, int64_t petId);
    void initItemPetSkillPool(const ComponentPtr& slot, int64_t effectId);
};
