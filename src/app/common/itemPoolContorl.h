// Component pools g_itemPoolContorl: named pools of reusable UI items (and engine nodes)
// taken and given back by screens, and the effect layer above the windows.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace pf::ui {
class Widget;
class Component;
}  // namespace pf::ui

using PoolWidget = std::shared_ptr<pf::ui::Widget>;

// One pool: an optional template and its slots 1..n. Slots keep weak handles: an item
// whose parent went away leaves a dead slot, which the next take fills with a new item.
struct ItemPool {
    struct Template {
        std::string packageName, itemName;
        std::optional<int> parent;  // 1 effect layer (or caller's parent), 0 UI root
    };
    struct Slot {
        std::weak_ptr<pf::ui::Widget> item;
        pf::NodeWeak node;
        int status = 0;  // 0 free, 1 taken
    };
    std::optional<Template> tmpl;
    std::vector<Slot> slots;  // slots[i] is slot i + 1
};
using PoolTable = std::map<std::string, ItemPool>;

class itemPoolContorl {
  public:
    // --- effect layer ---
    void initItemPoolParentD();
    void addEffParent();
    void hitPanle();
    void showPanle();
    void removeALlChild();
    const std::shared_ptr<pf::ui::Component>& effParent() const { return b_effParent_; }

    // --- template pools of itemPool ---
    void initItemPool(const std::string& name, int size, const std::string& packageName,
                      const std::string& itemName, bool reinit = false);
    PoolWidget getItemPool(const std::string& name);
    void initItemPoolRootObj(const std::string& name, int size, const std::string& packageName,
                             const std::string& itemName);
    PoolWidget getItemPoolRootObj(const std::string& name);
    void returnItemPool(const std::string& name, const PoolWidget& item);

    // --- factory pools ---
    PoolWidget getEffAnima(const std::string& name, const std::function<PoolWidget()>& factory);
    void returnEffAnima(const std::string& name, const PoolWidget& item);
    // Engine-node items: the slot number is kept in the node's tag.
    pf::NodePtr getEffAnimaNode(const std::string& name,
                                const std::function<pf::NodePtr()>& factory);
    void returnEffAnimaNode(const std::string& name, const pf::NodePtr& node);
    void cleanEffAnima();
    PoolWidget initItemCom(const std::string& name, const std::string& wndId,
                           const std::function<PoolWidget()>& factory);
    pf::NodePtr initItemComNode(const std::string& name, const std::string& wndId,
                                const std::function<pf::NodePtr()>& factory);
    void returnItemCom(const std::string& name, const std::string& wndId, const PoolWidget& item);
    void returnItemComNode(const std::string& name, const std::string& wndId,
                           const pf::NodePtr& node);
    void cleanItemCom(const std::string& wndId);

    // --- the player-versus-player set ---
    void initItemPoolPk(const std::string& name, int size, const std::string& packageName,
                        const std::string& itemName, bool reinit = false);
    PoolWidget getItemPoolPk(const std::string& name);
    void returnItemPoolPk(const std::string& name, const PoolWidget& item);
    PoolWidget getEffAnimaPK(const std::string& name, const std::function<PoolWidget()>& factory);
    void returnEffAnimaPK(const std::string& name, const PoolWidget& item);
    void cleanEffAnimaPK() { itemPoolPk_.clear(); }

    // --- the idle set ---
    void initGJItemPool(const std::shared_ptr<pf::ui::Component>& parent, const std::string& name,
                        int size, const std::string& packageName, const std::string& itemName,
                        bool reinit = false);
    PoolWidget getGJItemPool(const std::shared_ptr<pf::ui::Component>& parent,
                             const std::string& name);
    void returnGJItemPool(const std::string& name, const PoolWidget& item);
    void removeALlGJChild(const std::shared_ptr<pf::ui::Component>& parent);

    // Inspection: the pool of a name in itemPool, or nullptr.
    const ItemPool* pool(const std::string& name) const;

  private:
    static PoolWidget takeFree(ItemPool& pool);
    static PoolWidget makeFromTemplate(ItemPool& pool,
                                       const std::shared_ptr<pf::ui::Component>& parent,
                                       size_t slot);
    static PoolWidget take(ItemPool& pool, const std::shared_ptr<pf::ui::Component>& parent);
    static PoolWidget takeFactory(ItemPool& pool, const std::function<PoolWidget()>& factory);
    static pf::NodePtr takeFactoryNode(ItemPool& pool, const std::function<pf::NodePtr()>& factory);
    static void giveBack(PoolTable& table, const std::string& name, const PoolWidget& item);
    static void giveBackNode(PoolTable& table, const std::string& name, const pf::NodePtr& node);
    static void fill(ItemPool& pool, int size, const std::shared_ptr<pf::ui::Component>& parent,
                     bool reinit);
    std::shared_ptr<pf::ui::Component> pkParent() const;

    std::shared_ptr<pf::ui::Component> b_effParent_;
    PoolTable itemPool_, itemPoolPk_, itemGJPool_;
    std::map<std::string, PoolTable> itemPoolWnd_;
};

extern std::unique_ptr<itemPoolContorl> g_itemPoolContorl;
