// Shared base of the fixtures whose screens and tiles show the sample account (HeroEnv):
// touches and reads on components, equipment records stored through the codec, and the
// requests the sample server received since the fixture's set-up counted them.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/control/hero/HeroEnv.h"
#include "platform/ui/UI.h"

class SampleUiEnv : public HeroEnv {
  protected:
    // A touch on the named child of a component.
    static bool tap(const std::shared_ptr<pf::ui::Component>& c, const std::string& path) {
        auto w = c ? c->getChildByPath(path) : nullptr;
        return w && pf::ui::click(w);
    }
    static std::string text(const std::shared_ptr<pf::ui::Component>& c, const std::string& path) {
        auto w = c ? c->getChildByPath(path) : nullptr;
        return w ? w->text() : std::string("<missing " + path + ">");
    }
    static bool shown(const std::shared_ptr<pf::ui::Component>& c, const std::string& path) {
        auto w = c ? c->getChildByPath(path) : nullptr;
        return w && w->visible();
    }
    static int pageOf(const std::shared_ptr<pf::ui::Component>& c, const std::string& ctl) {
        auto k = c ? c->getController(ctl) : nullptr;
        return k ? k->selectedIndex() : -1;
    }

    // Stores equipment records as the equipment answer brings them (through the codec).
    void storeEquipment(const Value& records) {
        const Value r = wire("response_getEquMsg",
                             Value::object({{"status", 1}, {"nType", 3}, {"tbEquInfo", records}}));
        const Value list = r.get("tbEquInfo");
        ASSERT_TRUE(list.isTable());
        for (const auto& [key, rec] : list.tablePtr()->entries()) g_zbMsg->setEuqTbMsg(rec);
    }

    // From here on, sent() leaves out the requests of these names received so far.
    void countSentFromHere(std::initializer_list<const char*> names) {
        for (const char* m : names) before[m] = endpoint->received(m).size();
    }
    // The requests of a name the sample server received since they were counted.
    std::vector<Value> sent(const std::string& name) const {
        std::vector<Value> out;
        const auto all = endpoint->received(name);
        const size_t skip = before.count(name) ? before.at(name) : 0;
        for (size_t i = skip; i < all.size(); ++i) out.push_back(all[i].record);
        return out;
    }
    bool waitSent(const std::string& name, size_t n) {
        return pump([&] { return sent(name).size() >= n; });
    }
    std::map<std::string, size_t> before;
};
