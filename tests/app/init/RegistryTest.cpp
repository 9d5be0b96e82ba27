// Every name the game's registries know is either registered or on the one list of what is
// not built yet (not_built.txt beside this test): the load lists' modules, the screen class
// of every wndMsg row, the handler of every answer name and the target of every port. The
// list agrees with the README's "What it does not do" and only shrinks.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/WndMgr.h"
#include "app/common/init.h"
#include "app/control/init.h"
#include "app/control/uiPorts.h"
#include "app/gData/StoreEnv.h"
#include "app/gData/init.h"
#include "app/init/init.h"
#include "app/serverContorl/svResponseMsgControl.h"
#include "public/init/init.h"

namespace {

// Raise it never; lower it with every name a landing feature takes off the list.
constexpr size_t kNotBuiltCeiling = 5;

struct NotBuilt {
    std::map<std::string, std::string> areaOf;  // name -> area
    std::vector<std::string> areas;
    std::vector<std::string> problems;  // of the file's own form
};

NotBuilt readNotBuilt(const std::string& path) {
    NotBuilt nb;
    std::ifstream in(path);
    if (!in) nb.problems.push_back("cannot read " + path);
    std::string line, area;
    while (std::getline(in, line)) {
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            area = line.substr(1, line.size() - 2);
            nb.areas.push_back(area);
        } else if (area.empty()) {
            nb.problems.push_back(line + ": before any [area]");
        } else if (!nb.areaOf.emplace(line, area).second) {
            nb.problems.push_back(line + ": listed twice");
        }
    }
    return nb;
}

// The README's "What it does not do" section.
std::string readmeNotDone() {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/README.md");
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    const auto from = text.find("## What it does not do");
    if (from == std::string::npos) return {};
    const auto to = text.find("\n## ", from + 1);
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

std::string lines(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += "\n  " + n;
    return out;
}

std::string oneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    std::string out;
    for (char c : s)
        if (!(c == ' ' && !out.empty() && out.back() == ' ')) out.push_back(c);
    return out;
}

// Names neither registered nor listed, listed though registered, listed though unknown.
struct Verdict {
    std::vector<std::string> missing, stale, unknown;
};

Verdict judge(const std::map<std::string, bool>& known, const NotBuilt& nb) {
    Verdict v;
    for (const auto& [name, registered] : known) {
        const bool listed = nb.areaOf.count(name) != 0;
        if (!registered && !listed) v.missing.push_back(name);
        if (registered && listed) v.stale.push_back(name);
    }
    for (const auto& [name, area] : nb.areaOf)
        if (!known.count(name)) v.unknown.push_back(name);
    return v;
}

class RegistryTest : public StoreEnv {
  protected:
    void SetUp() override {
        StoreEnv::SetUp();
        if (HasFatalFailure()) return;
        makeUiRoot();
        // The whole game loaded, as the login screen loads it: every feature registers.
        ASSERT_TRUE(runAppInit());
    }

    // Every known name and whether it is registered.
    std::map<std::string, bool> knownNames() {
        std::map<std::string, bool> known;
        auto module = [&](const std::string& name) {
            if (name != kLoadAllDbStep) known[name] = pf::hasModule(name);
        };
        for (const auto* list : {&publicInitList(), &appInitList(), &commonInitList(),
                                 &gDataInitList(), &controlInitList()})
            for (const auto& name : *list) module(name);
        for (const auto& [id, row] : wndMsg()) known[id] = loadWndClass(wndModuleName(row));
        for (const auto& name : svResponseMsgControl::commonNames()) known[name] = true;
        for (const auto& name : svResponseMsgControl::featureNames())
            known[name] = hasFeatureResponse(name);
        for (const UiPort* port : uiPorts()) {
            if (g_WndMgr->getTbWndMsg(port->name)) continue;  // a window: its row decides
            known[port->name] = *port->module && pf::hasModule(port->module);
        }
        return known;
    }
};

}  // namespace

TEST_F(RegistryTest, EveryNameIsRegisteredOrListedAsNotBuilt) {
    const NotBuilt nb =
        readNotBuilt(std::string(GAME_SOURCE_DIR) + "/tests/app/init/not_built.txt");
    EXPECT_TRUE(nb.problems.empty()) << ::testing::PrintToString(nb.problems);
    const auto known = knownNames();

    const auto [missing, stale, unknown] = judge(known, nb);
    EXPECT_TRUE(missing.empty()) << "neither registered nor listed as not built (misspelt?): "
                                 << lines(missing);
    EXPECT_TRUE(stale.empty()) << "registered now: take them off not_built.txt "
                               << lines(stale);
    EXPECT_TRUE(unknown.empty()) << "listed but known to no registry: "
                                 << lines(unknown);
    EXPECT_LE(nb.areaOf.size(), kNotBuiltCeiling) << "the list only shrinks";
}

TEST_F(RegistryTest, TheAreasOfTheListAreTheReadmesNotBuiltFeatures) {
    const NotBuilt nb =
        readNotBuilt(std::string(GAME_SOURCE_DIR) + "/tests/app/init/not_built.txt");
    const std::string readme = oneLine(readmeNotDone());
    ASSERT_FALSE(readme.empty());
    for (const auto& area : nb.areas)
        EXPECT_NE(readme.find(area), std::string::npos)
            << "area [" << area << "] is not named in the README's \"What it does not do\"";
}

TEST_F(RegistryTest, AMisspeltNameFailsTheCheck) {
    NotBuilt nb = readNotBuilt(std::string(GAME_SOURCE_DIR) + "/tests/app/init/not_built.txt");
    auto known = knownNames();
    // A load list naming a store that does not exist, a window on the list by a wrong id.
    known["app.gData.tbMsg.mailMgs"] = pf::hasModule("app.gData.tbMsg.mailMgs");
    nb.areaOf["b_mial"] = "mail";
    const Verdict v = judge(known, nb);
    EXPECT_EQ(v.missing, std::vector<std::string>{"app.gData.tbMsg.mailMgs"});
    EXPECT_EQ(v.unknown, std::vector<std::string>{"b_mial"});
    EXPECT_TRUE(v.stale.empty());
}
