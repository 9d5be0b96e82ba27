#include "app/common/itemPoolContorl.h"

#include "app/common/WndMgr.h"
#include "app/common/cclog.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

std::unique_ptr<itemPoolContorl> g_itemPoolContorl;

namespace {

std::shared_ptr<pf::ui::Component> uiRoot() { return g_GameDataMgr.rootObj; }

// The slot number an item keeps in its custom data.
std::optional<size_t> slotOf(const PoolWidget& item) {
    if (!item || !item->data().isNumber()) return std::nullopt;
    const int64_t s = item->data().asInt();
    if (s < 1) return std::nullopt;
    return static_cast<size_t>(s);
}

}  // namespace

// ---- effect layer ----

void itemPoolContorl::initItemPoolParentD() {
    auto root = uiRoot();
    if (!root) return;
    pf::ui::PackageRegistry::instance().addPackage("b_batSenceOld");
    auto layer = pf::ui::UIRoot::createObject("b_batSenceOld", "b_effParent");
    if (!layer) {
        cclog("initItemPoolParentD: no b_effParent");
        return;
    }
    b_effParent_ = layer->asCom();
    b_effParent_->setName("b_effParent");
    root->addChild(b_effParent_);
}

void itemPoolContorl::addEffParent() {
    auto root = uiRoot();
    if (b_effParent_ && root && !b_effParent_->isDisposed()) root->addChild(b_effParent_);
}

void itemPoolContorl::hitPanle() {
    if (b_effParent_) b_effParent_->setVisible(false);
}

void itemPoolContorl::showPanle() {
    if (b_effParent_) b_effParent_->setVisible(true);
}

void itemPoolContorl::removeALlChild() {
    if (b_effParent_) b_effParent_->removeChildren(true);
    for (auto it = itemPool_.begin(); it != itemPool_.end();) {
        if (it->second.tmpl && it->second.tmpl->parent == 1)
            it = itemPool_.erase(it);
        else
            ++it;
    }
}

// ---- shared pool rules ----

PoolWidget itemPoolContorl::takeFree(ItemPool& pool) {
    for (auto& slot : pool.slots) {
        if (slot.status != 0) continue;
        auto item = slot.item.lock();
        if (!item || item->isDisposed()) continue;
        slot.status = 1;
        item->setVisible(true);
        return item;
    }
    return nullptr;
}

// A slot to fill: the first dead one, else a new one at the end.
static size_t slotToFill(ItemPool& pool) {
    for (size_t i = 0; i < pool.slots.size(); ++i) {
        auto item = pool.slots[i].item.lock();
        if ((!item || item->isDisposed()) && pool.slots[i].node.expired()) return i + 1;
    }
    pool.slots.emplace_back();
    return pool.slots.size();
}

PoolWidget itemPoolContorl::makeFromTemplate(ItemPool& pool,
                                             const std::shared_ptr<pf::ui::Component>& parent,
                                             size_t slot) {
    if (!pool.tmpl || !parent) return nullptr;
    auto& reg = pf::ui::PackageRegistry::instance();
    if (!reg.hasPackage(pool.tmpl->packageName)) reg.addPackage(pool.tmpl->packageName);
    auto item = pf::ui::UIRoot::createObject(pool.tmpl->packageName, pool.tmpl->itemName);
    if (!item) return nullptr;
    item->setData(Value(static_cast<int64_t>(slot)));
    parent->addChild(item);
    return item;
}

PoolWidget itemPoolContorl::take(ItemPool& pool, const std::shared_ptr<pf::ui::Component>& parent) {
    if (auto item = takeFree(pool)) return item;
    if (!pool.tmpl) return nullptr;
    const size_t before = pool.slots.size();
    const size_t slot = slotToFill(pool);
    auto item = makeFromTemplate(pool, parent, slot);
    if (!item) {
        if (pool.slots.size() > before) pool.slots.pop_back();
        return nullptr;
    }
    item->setVisible(true);
    pool.slots[slot - 1] = ItemPool::Slot{item, {}, 1};
    return item;
}

PoolWidget itemPoolContorl::takeFactory(ItemPool& pool,
                                        const std::function<PoolWidget()>& factory) {
    if (auto item = takeFree(pool)) return item;
    if (!factory) return nullptr;
    auto item = factory();
    if (!item) return nullptr;
    const size_t slot = slotToFill(pool);
    item->setData(Value(static_cast<int64_t>(slot)));
    pool.slots[slot - 1] = ItemPool::Slot{item, {}, 1};
    return item;
}

pf::NodePtr itemPoolContorl::takeFactoryNode(ItemPool& pool,
                                             const std::function<pf::NodePtr()>& factory) {
    for (auto& slot : pool.slots) {
        if (slot.status != 0) continue;
        auto node = slot.node.lock();
        if (!node) continue;
        slot.status = 1;
        node->setVisible(true);
        return node;
    }
    if (!factory) return nullptr;
    auto node = factory();
    if (!node) return nullptr;
    const size_t slot = slotToFill(pool);
    node->setTag(static_cast<int>(slot));
    pool.slots[slot - 1] = ItemPool::Slot{{}, node, 1};
    return node;
}

void itemPoolContorl::giveBack(PoolTable& table, const std::string& name, const PoolWidget& item) {
    auto it = table.find(name);
    if (it == table.end() || !item) return;
    auto slot = slotOf(item);
    if (!slot) return;
    auto& slots = it->second.slots;
    if (*slot > slots.size()) slots.resize(*slot);
    slots[*slot - 1] = ItemPool::Slot{item, {}, 0};
    item->setVisible(false);
}

void itemPoolContorl::giveBackNode(PoolTable& table, const std::string& name,
                                   const pf::NodePtr& node) {
    auto it = table.find(name);
    if (it == table.end() || !node || node->getTag() < 1) return;
    const size_t slot = static_cast<size_t>(node->getTag());
    auto& slots = it->second.slots;
    if (slot > slots.size()) slots.resize(slot);
    slots[slot - 1] = ItemPool::Slot{{}, node, 0};
    node->setVisible(false);
}

void itemPoolContorl::fill(ItemPool& pool, int size,
                           const std::shared_ptr<pf::ui::Component>& parent, bool reinit) {
    if (reinit)
        for (auto& slot : pool.slots)
            if (auto item = slot.item.lock()) item->setVisible(false);
    while (static_cast<int>(pool.slots.size()) < size) {
        const size_t slot = pool.slots.size() + 1;
        auto item = makeFromTemplate(pool, parent, slot);
        if (!item) return;
        item->setVisible(false);
        pool.slots.push_back(ItemPool::Slot{item, {}, 0});
    }
}

// ---- template pools ----

void itemPoolContorl::initItemPool(const std::string& name, int size,
                                   const std::string& packageName, const std::string& itemName,
                                   bool reinit) {
    auto& pool = itemPool_[name];
    pool.tmpl = ItemPool::Template{packageName, itemName, 1};
    fill(pool, size, b_effParent_, reinit);
}

PoolWidget itemPoolContorl::getItemPool(const std::string& name) {
    auto& pool = itemPool_[name];
    if (!pool.tmpl) {
        if (auto item = takeFree(pool)) return item;
        cclog("getItemPool: no template", name);
        return nullptr;
    }
    auto parent = pool.tmpl->parent == 0 ? uiRoot() : b_effParent_;
    return take(pool, parent);
}

void itemPoolContorl::initItemPoolRootObj(const std::string& name, int size,
                                          const std::string& packageName,
                                          const std::string& itemName) {
    auto& pool = itemPool_[name];
    pool.tmpl = ItemPool::Template{packageName, itemName, 0};
    fill(pool, size, uiRoot(), false);
}

PoolWidget itemPoolContorl::getItemPoolRootObj(const std::string& name) {
    auto& pool = itemPool_[name];
    return take(pool, uiRoot());
}

void itemPoolContorl::returnItemPool(const std::string& name, const PoolWidget& item) {
    giveBack(itemPool_, name, item);
}

// ---- factory pools ----

PoolWidget itemPoolContorl::getEffAnima(const std::string& name,
                                        const std::function<PoolWidget()>& factory) {
    return takeFactory(itemPool_[name], factory);
}

void itemPoolContorl::returnEffAnima(const std::string& name, const PoolWidget& item) {
    giveBack(itemPool_, name, item);
}

pf::NodePtr itemPoolContorl::getEffAnimaNode(const std::string& name,
                                             const std::function<pf::NodePtr()>& factory) {
    return takeFactoryNode(itemPool_[name], factory);
}

void itemPoolContorl::returnEffAnimaNode(const std::string& name, const pf::NodePtr& node) {
    giveBackNode(itemPool_, name, node);
}

void itemPoolContorl::cleanEffAnima() {
    for (auto it = itemPool_.begin(); it != itemPool_.end();) {
        if (it->second.tmpl && it->second.tmpl->parent == 0)
            ++it;
        else
            it = itemPool_.erase(it);
    }
}

PoolWidget itemPoolContorl::initItemCom(const std::string& name, const std::string& wndId,
                                        const std::function<PoolWidget()>& factory) {
    return takeFactory(itemPoolWnd_[wndId][name], factory);
}

pf::NodePtr itemPoolContorl::initItemComNode(const std::string& name, const std::string& wndId,
                                             const std::function<pf::NodePtr()>& factory) {
    return takeFactoryNode(itemPoolWnd_[wndId][name], factory);
}

void itemPoolContorl::returnItemCom(const std::string& name, const std::string& wndId,
                                    const PoolWidget& item) {
    auto it = itemPoolWnd_.find(wndId);
    if (it != itemPoolWnd_.end()) giveBack(it->second, name, item);
}

void itemPoolContorl::returnItemComNode(const std::string& name, const std::string& wndId,
                                        const pf::NodePtr& node) {
    auto it = itemPoolWnd_.find(wndId);
    if (it != itemPoolWnd_.end()) giveBackNode(it->second, name, node);
}

void itemPoolContorl::cleanItemCom(const std::string& wndId) { itemPoolWnd_.erase(wndId); }

// ---- the player-versus-player set ----

std::shared_ptr<pf::ui::Component> itemPoolContorl::pkParent() const {
    if (!g_WndMgr) return nullptr;
    auto wnd = g_WndMgr->getWnd("B_batPKSence");
    if (!wnd || !wnd->rootLayout) return nullptr;
    auto panel = wnd->rootLayout->getChild("skillPanle");
    return panel ? panel->asCom() : nullptr;
}

void itemPoolContorl::initItemPoolPk(const std::string& name, int size,
                                     const std::string& packageName, const std::string& itemName,
                                     bool reinit) {
    auto& pool = itemPoolPk_[name];
    pool.tmpl = ItemPool::Template{packageName, itemName, std::nullopt};
    fill(pool, size, pkParent(), reinit);
}

PoolWidget itemPoolContorl::getItemPoolPk(const std::string& name) {
    return take(itemPoolPk_[name], pkParent());
}

void itemPoolContorl::returnItemPoolPk(const std::string& name, const PoolWidget& item) {
    giveBack(itemPoolPk_, name, item);
}

PoolWidget itemPoolContorl::getEffAnimaPK(const std::string& name,
                                          const std::function<PoolWidget()>& factory) {
    return takeFactory(itemPoolPk_[name], factory);
}

void itemPoolContorl::returnEffAnimaPK(const std::string& name, const PoolWidget& item) {
    giveBack(itemPoolPk_, name, item);
}

// ---- the idle set ----

void itemPoolContorl::initGJItemPool(const std::shared_ptr<pf::ui::Component>& parent,
                                     const std::string& name, int size,
                                     const std::string& packageName, const std::string& itemName,
                                     bool reinit) {
    auto& pool = itemGJPool_[name];
    pool.tmpl = ItemPool::Template{packageName, itemName, 1};
    fill(pool, size, parent, reinit);
}

PoolWidget itemPoolContorl::getGJItemPool(const std::shared_ptr<pf::ui::Component>& parent,
                                          const std::string& name) {
    return take(itemGJPool_[name], parent);
}

void itemPoolContorl::returnGJItemPool(const std::string& name, const PoolWidget& item) {
    giveBack(itemGJPool_, name, item);
}

void itemPoolContorl::removeALlGJChild(const std::shared_ptr<pf::ui::Component>& parent) {
    itemGJPool_.clear();
    if (parent) parent->removeChildren(true);
}

const ItemPool* itemPoolContorl::pool(const std::string& name) const {
    auto it = itemPool_.find(name);
    return it == itemPool_.end() ? nullptr : &it->second;
}

PF_REGISTER_MODULE("app.common.itemPoolContorl",
                   [] { g_itemPoolContorl = std::make_unique<itemPoolContorl>(); });
