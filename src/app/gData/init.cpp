// The data-store load list ("app.gData.init"): every store of the player's state, created
// afresh in this order.
#include <stdexcept>

#include "app/gData/init.h"

#include "app/common/init.h"

#include "platform/module/Module.h"

// Builds the full module names by putting "app.gData.tbMsg." in front of each short name, so
// "adsMsg" becomes "app.gData.tbMsg.adsMsg", the string that store registers itself under. The
// list is made once, on the first call, and callers share a reference to that one copy. Running
// the module app.gData.init passes the list to runLoadList and turns a false result into an
// exception.
const std::vector<std::string>& gDataInitList() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const char* n :
             {"baseMsg",     "heroMsg",       "adsMsg",         "mailMsg",   "zbMsg",
              "bagMsg",      "roleTuJianMsg", "dalitInfoMsg",   "shopMsg",   "qianDaoInfoMsg",
              "newGuideMsg", "countMsg",      "baozangInfoMsg", "rankMsg",   "congzhuInfoMsg",
              "selectMsg",   "viplevMsg",     "playerMsg",      "fubenMsg",  "liandanMsg",
              "JdInfoMsg",   "headMsg",       "tanxianMsg",     "tianfuMsg", "firstOpenMsg",
              "fubenMsgPK",  "daoyuMsg",      "petMsg",         "shimenMsg", "farmMsg",
              "petBatMsg",   "shilianMsg",    "jjcMsg",         "shenqiMsg", "fubenFZMsg"})
            out.push_back(std::string("app.gData.tbMsg.") + n);
        return out;
    }();
    return names;
}

PF_REGISTER_MODULE("app.gData.init", [] {
    if (!runLoadList(gDataInitList())) throw std::runtime_error("app.gData.init: a store failed");
});
