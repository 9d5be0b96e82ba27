/*
 * Holds the process-wide settings and login state, and offers helpers for developer gates,
 * logging, platform names, directory removal and list cells. The gates combine a flag that main
 * sets while reading its arguments with the gm value of the login state. They are worked out
 * afresh on each call, so their answer can change once a login answer is stored.
 */
#include "config/Config.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "config/Startup.h"
#include "platform/engine/Log.h"
#include "platform/fs/FileUtils.h"

CfgSettings g_Cfg;
GameDataMgrState g_GameDataMgr;

namespace {
bool& developmentRun() {
    static bool on = false;
    return on;
}
}  // namespace

void setDevelopmentRun(bool on) { developmentRun() = on; }
bool isDevelopmentRun() { return developmentRun(); }

// Accepts the boolean true or the number 1; a text "1" does not count.
bool gmAccount() {
    const Value& gm = g_GameDataMgr.gm;
    return gm.isTrue() || (gm.isNumber() && gm.asNumber() == 1);
}

bool gmShortcuts() { return isDevelopmentRun() && gmAccount(); }

bool gmEntryShown() {
    if (gmAccount()) return true;
    if (!isDevelopmentRun()) return false;
    // A missing or empty "Test" entry never matches, so an empty G_PackageName is not taken for
    // the test package.
    const Value test = PackageName.get(Value("Test"));
    const bool testPackage = test.isString() && !test.asString().empty() && test.asString() == G_PackageName;
    return g_Cfg.isWindows() || testPackage;
}

void printLine(const std::string& line) { pf::consoleLog(line); }

void printRoad(const std::string& line) { pf::consoleRoad(line); }

std::optional<int> platformFromName(const std::string& name) {
    if (name == "windows") return kTargetWindows;
    if (name == "android") return kTargetAndroid;
    if (name == "ios") return kTargetIphone;
    return std::nullopt;
}

// Not a full inverse of platformFromName: kTargetIpad (5) gives "ios", which reads back as
// kTargetIphone (4).
std::string platformName(int platform) {
    if (platform == kTargetWindows) return "windows";
    if (platform == kTargetAndroid) return "android";
    return "ios";
}

double applyDesignResolution(double frameWidth, double frameHeight) {
    // For a 1080 x 1920 frame the rates are about 1.521 and 1.333. The result is 1.333, which
    // makes the design about 947 wide and exactly 1920 high.
    double widthRate = frameWidth / kDesignWidth;
    double heightRate = frameHeight / kDesignHeight;
    printLine(fmt::format("widthRate={:f}, heightRate={:f}", widthRate, heightRate));
    // Show all: the smaller ratio makes the whole design fit, whichever side is larger.
    return widthRate < heightRate ? widthRate : heightRate;
}

bool isDirectoryExist(const std::string& path) { return pf::fileUtils().isDirectoryExist(path); }

bool isFileExist(const std::string& path) { return pf::fileUtils().isFileExist(path); }

namespace {

void removeTree(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path p = it->path();
        std::error_code typeEc;
        // A link to a directory is removed as a link and not entered, so the files it points to
        // stay.
        if (it->is_directory(typeEc) && !it->is_symlink(typeEc)) {
            removeTree(p);
            printLine("remove dir->" + p.string());
        } else {
            // Each removal has its own error code, because the loop stops once ec is set; one
            // stubborn entry must not end the walk.
            std::error_code rmEc;
            fs::remove(p, rmEc);
            printLine("remove file->" + p.string());
        }
    }
    std::error_code rmEc;
    // Only an empty directory can be removed here, so one that still holds a skipped entry stays,
    // and so do its parents.
    fs::remove(dir, rmEc);
}

}  // namespace

void rmdir(const std::string& path) {
    printLine("---------------os.rmdir:" + path);
    std::error_code ec;
    const std::filesystem::path dir(path);
    if (!std::filesystem::is_directory(dir, ec)) return;
    removeTree(dir);
}

// For "10|20||x", nType 0 gives the four texts "10", "20", "" and "x", while nType 1 gives only
// the numbers 10 and 20. Positions in a numeric list can therefore differ from those in the cell.
Value g_inalienContentByCfgMsg(const Value& text, int nType, const std::string& separator) {
    if (text.isNil()) return Value();
    std::string s;
    if (text.isString()) {
        s = text.asString();
    } else if (text.isNumber()) {
        s = text.toString();
    } else {
        return Value();
    }
    if (s.empty()) return Value();
    // Only the first byte of the separator counts.
    const char sep = separator.empty() ? '|' : separator[0];

    Value out = Value::table();
    auto addField = [&](const std::string& field) {
        if (nType == 1) {
            if (auto n = textToNumber(field)) {
                double d = *n;
                if (d == static_cast<double>(static_cast<int64_t>(d)) && d > -9.2e18 && d < 9.2e18)
                    out.push(Value(static_cast<int64_t>(d)));
                else
                    out.push(Value(d));
            }
        } else {
            out.push(Value(field));
        }
    };
    size_t start = 0;
    size_t i = 0;
    while (i < s.size()) {
        // Plain char may be signed, and bytes from 128 up would then compare as negative without
        // the cast.
        const auto byte = static_cast<unsigned char>(s[i]);
        // A character cut off at the end of the text can push i past the size. The loop then ends,
        // and the last field is still taken whole from start.
        if (byte >= 128) {
            // A multi-byte character is skipped whole, so a separator is never found
            // inside one (Chinese texts: three bytes).
            i += byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            continue;
        }
        if (s[i] == sep) {
            addField(s.substr(start, i - start));
            start = i + 1;
        }
        ++i;
    }
    // The text after the last separator is a field too, even when empty: "a|" gives "a" and "" as
    // texts.
    addField(start < s.size() ? s.substr(start) : std::string());
    return out;
}
