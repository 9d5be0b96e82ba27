// The server list ("app.checkUpdate.fwqNode"): fetched at every opening of the loading
// screen, with the player's current and previous choice kept on the device; drawn on the
// login screen's copy of "loadingSence". Loaded once per run of the program.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/value/Value.h"

namespace pf::ui {
class Component;
class Widget;
}  // namespace pf::ui

struct SvRecord {
    int64_t svID = 0;
    int64_t status = 0;  // 0: under maintenance
    std::string ip;      // "host:port"
    std::string name;
    int64_t bNew = 0;
    double rank = 0;  // from the entry's `index`
    Value cCreate;
};

class FwqNode {
  public:
    // Fetches and reads the list, then runs the callback; no list, no callback.
    void sendSv(std::function<void()> callback);
    // Reads a list text as sendSv does; false (nothing changed) when it is not a list.
    bool readList(const std::string& text);

    std::optional<SvRecord> getTbFWQRUl(int64_t SvID) const;
    void setTbFWQMsg(int64_t id, const SvRecord& record);
    void setTbFWQMsgMy(int index, const SvRecord& record);
    std::optional<SvRecord> getTbFWQMsgMy(int index) const;
    void addTbFWQMsgMy(const SvRecord& tbMsg);

    void sv_setNode(const std::shared_ptr<pf::ui::Component>& node);
    void sv_InitWnd(bool reload = false);
    void sv_InitSvList();
    void setSVMyOld(int index);
    void setSVMySmall();
    void setMapListItemOne(const std::shared_ptr<pf::ui::Widget>& row, int index,
                           const std::optional<SvRecord>& record = std::nullopt);
    // The current choice's id and name; nothing (with a tip) when there is none or it is
    // under maintenance.
    std::optional<std::pair<int64_t, std::string>> getCurSVID();

    std::map<int64_t, SvRecord> tbFWQMsg;
    std::vector<SvRecord> TbFWQMsg;
    std::array<std::optional<SvRecord>, 2> tbFWQMsgMy;
    std::optional<int64_t> touchCfgID;
    int64_t SVMySv1 = -1;
    int64_t SVMySv2 = -1;
    std::weak_ptr<pf::ui::Component> rootLayout;

  private:
    void readStored();
    void maintenanceTip() const;
};

// Created once per run of the program by its module.
extern std::unique_ptr<FwqNode> fwqNode;

// The list server address "host:port" (setting "listSvrIp").
std::string listServerAddress();
