// The pet detail that the pet screen and the pet popup share (the component "PetDecBody"
// of "d_node"): head, level, aptitudes, attributes, owner, skill icons, bonds and the
// skill panels of one pet of the pet store.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/UI.h"
#include "platform/value/Value.h"

namespace petdec {

using ComponentPtr = std::shared_ptr<pf::ui::Component>;

// Its page buttons and skill icons turn its pages (`c1`: 0 attributes, 2 skills); once per
// built body.
void bindPages(const ComponentPtr& body);
// Name, quality page, star badge, mutant mark and figure.
void fillHead(const ComponentPtr& body, const Value& petId);
// Level, star-scaled aptitudes, attributes, owner line and the skill icons.
void fillAtt(const ComponentPtr& body, const Value& petId);
// The three bonds with their active page.
void fillBonds(const ComponentPtr& body, const Value& petId);
// The skill panels; with onRemove (called with the slot) a filled slot shows its removal
// button, without it every removal button is hidden.
void fillSkillPanels(const ComponentPtr& body, const Value& petId,
                     const std::function<void(int slot)>& onRemove);
// A skill icon (component "PetSkillIcon"): icon, frame kind and level frame, or its empty page.
void fillSkillIcon(const ComponentPtr& icon, const Value& skillId);
// The skill id in a slot 1 to 5, 0 for an empty slot.
int64_t skillInSlot(const Value& pet, int slot);

}  // namespace petdec
