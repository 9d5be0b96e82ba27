// The bag store g_bagMsg: the equipment ids in the bag and the counts of goods, materials,
// gems and pet-skill books, as the server sends them.
#pragma once

#include <memory>

#include "app/gData/tbMsg/idTable.h"
#include "platform/value/Value.h"

class bagMsg {
  public:
    Value getBagEuqTbMsg() const { return bagEqu_.get(); }
    // Adds {id, value} with both the instance id.
    void setBagEuqTbMsg(const Value& id);
    void delBagEuqTbMsg(const Value& id) { bagEqu_.remove(id); }
    // A missing map leaves the table empty.
    void setBagEuqTbMsgAll(const Value& map) { bagEqu_.setAll(map, true); }

    // With an id: `number` of its record, 0 when absent; with a nil id: the table.
    Value getGoodsTbMsg(const Value& id = Value()) const { return count(goods_, id); }
    void setGoodsTbMsg(const Value& record) { goods_.setRecord(record); }
    Value getRuneTbMsg(const Value& id = Value()) const { return count(rune_, id); }
    void setRuneTbMsg(const Value& record) { rune_.setRecord(record); }
    void setRuneTbMsgAll(const Value& map) { rune_.setAll(map, true); }
    Value getPetSkillMsg(const Value& id = Value()) const { return count(petSkill_, id); }
    void setPetSkillMsg(const Value& record) { petSkill_.setRecord(record); }
    void setPetSkillTbMsg(const Value& map) { petSkill_.setAll(map, true); }
    void delPetSkillTbMsg(const Value& record) { petSkill_.remove(record.get("id")); }

    // The count of an item by its kind (goods and materials, gems, pet-skill books); nil
    // for any other kind.
    Value getNumbersBycfgID(const Value& cfgId) const;
    // Base capacity, bought expansions, the VIP row 1 bonus and the sect skill of kind 1.
    double getBagMaxNum() const;

  private:
    static Value count(const IdTable& table, const Value& id);
    IdTable bagEqu_, goods_, rune_, petSkill_;
};

extern std::unique_ptr<bagMsg> g_bagMsg;
