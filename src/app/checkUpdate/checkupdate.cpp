/*
 * Chooses the server addresses and runs the resource update against them. Loading the module fixes
 * g_updateRoot, which must happen before AssetsManagerDownload builds its manifest address from
 * it. The manager's reports then drive an UpdateRun, which compares versions, queues the newer
 * packages and fetches them one at a time, falling back to a full package when a check fails.
 * DetailInfo, filled from an XML list, tells which old files to delete before a package is
 * fetched. CheckValidLog separately refreshes the Android database copy and prunes old logs.
 */
#include "app/checkUpdate/checkupdate.h"

#include <algorithm>
#include <cmath>
#include <chrono>

#include "app/checkUpdate/fwqNode.h"
#include "app/checkUpdate/updatewnd.h"
#include "app/common/cclog.h"
#include "app/common/cfgDBMgr.h"
#include "app/common/network.h"
#include "app/common/svNumber.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/data/Data.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"

std::string publicSvrIp;
std::string GtestServer;
std::string TestDDSvrIp;
std::string rootSvrIp2;
// Ends with a slash; manifest, package and detail file names are appended to it directly.
std::string g_updateRoot;
// Maps a package's zipMd5 text to the file names listed for it. AssetsManagerDelFile looks it up
// with the file text from the manifest, so the two must be equal for anything to be deleted.
std::map<std::string, std::vector<std::string>> DetailInfo;

namespace {

std::string writable() { return pf::fileUtils().writablePath(); }

// The publisher's public key: a path relative to the packaged res/ folder, never looked up
// through the search paths (a downloaded file must not replace it).
std::string publicKeyPath() {
    const std::string rel = pf::settings().getString("updatePublicKey", pf::kUpdatePublicKeyFile);
    std::string base = pf::fileUtils().resourceRoot();
    if (!base.empty() && base.back() != '/') base += '/';
    // A configured path that joinInside refuses turns into an empty key path for the manager.
    return pf::joinInside(base + "res/", rel).value_or("");
}

// "1.111.6" -> 11116: the digits read as one number.
std::optional<int64_t> versionNumber(const std::string& text) {
    std::string digits;
    // Dots are skipped and any other non-digit, such as a sign or a letter, rejects the whole
    // text.
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c != '.')
            return std::nullopt;
    }
    // Eighteen digits always fit into int64_t, so stoll can't throw for range; text without digits
    // is rejected here too.
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    return std::stoll(digits);
}

std::optional<int64_t> wholeNumber(const Value& v) {
    // Accepts numbers as well as numeric text, so 12 and "12" both pass while 12.5 doesn't. NaN is
    // also turned away, because it is unequal to its own floor.
    auto n = v.isString() ? textToNumber(v.asString()) : v.toNumber();
    if (!n || *n != std::floor(*n)) return std::nullopt;
    return svId(*n, "version number");
}

// version keeps the manifest key as text for reports and settings, while number is its parsed
// form, used for sorting.
struct QueueRecord {
    std::string version;
    std::string file;
    int64_t number = 0;
};

Value recordValue(const QueueRecord& r) {
    return Value::object({{"version", r.version}, {"file", r.file}, {"number", r.number}});
}

// One update run: reacts to the manager's reports.
struct UpdateRun : std::enable_shared_from_this<UpdateRun> {
    UpdateReport report;
    // Not owned: the caller holds the manager, and the handlers installed on it keep this run
    // alive.
    pf::UpdateManager* manager = nullptr;
    std::vector<QueueRecord> queue;
    int position = -1;  // index of the package being fetched
    std::string fullPackage;
    bool inFull = false;
    // Counts full package downloads over the whole run and is never reset, which bounds the
    // retries.
    int fullAttempts = 0;
    // Once set, the handlers drop further reports, so the caller gets nothing after the final
    // code.
    bool ended = false;

    void emit(int code, const Value& data = Value()) {
        if (report) report(code, data);
    }

    void onManifest() {
        const Value m = manager->manifest();
        // A manifest that isn't a table yields an empty AppVer and so ends in the unusable branch.
        // Past that branch m is known to be a table.
        const Value appVer = m.isTable() ? m.get("AppVer") : Value();
        const auto serverNum = appVer.isString() ? versionNumber(appVer.asString()) : std::nullopt;
        const auto installed = versionNumber(get_szAppVersion());
        if (!serverNum || !installed) {
            cclog("update: the manifest is unusable");
            end(tbCheckVersionUpdate::NetError);
            return;
        }
        const auto gameType = wholeNumber(m.get("GameType"));
        g_Cfg.curGameType = gameType ? static_cast<int>(*gameType) : CfgSettings::online;
        const int64_t server = *serverNum, mine = *installed;
        // The app version decides before any package is looked at. With the server at 120 and 119
        // installed the run ends as AppVersionLow; only equal versions go on to the resource
        // packages.
        if (server > mine) {
            end(tbCheckVersionUpdate::AppVersionLow);
            return;
        }
        if (server < mine) {
            // The installed app is ahead of the server, so the downloaded files under encrypt/ are
            // removed on Android and no package is fetched.
            AssetsManagerDelFileAll();
            end(tbCheckVersionUpdate::UpdateOver);
            return;
        }
        // The key 0.0.0 names the full package, kept as the fallback for onCheckFailed.
        const Value full = m.get("0.0.0");
        if (full.isString()) fullPackage = full.asString();
        // An unreadable current version counts as 0, so every package with a positive number is
        // queued.
        const int64_t current = wholeNumber(Value(get_szCurVersion())).value_or(0);
        const Value resVer = m.get("ResVer");
        if (resVer.isTable()) {
            for (const auto& [k, file] : resVer.tbl()->entries()) {
                const auto n = wholeNumber(k);
                if (!n || !file.isString()) continue;
                // With current at 12 and keys 11, 12, 13 and 15, only 13 and 15 are queued.
                if (*n > current) queue.push_back({k.toString(), file.asString(), *n});
            }
        }
        // Packages must go in ascending order, because each success stores its version as
        // res-version and the last record is reported as the result.
        std::sort(queue.begin(), queue.end(),
                  [](const QueueRecord& a, const QueueRecord& b) { return a.number < b.number; });
        startNext();
    }

    void startNext() {
        // position starts at -1, so the first call selects index 0. Going past the last index
        // means that everything queued is done.
        ++position;
        if (position < static_cast<int>(queue.size())) {
            const auto& r = queue[static_cast<size_t>(position)];
            g_Cfg.CurDownloadVer = Value(r.version);
            emit(tbCheckVersionUpdate::Donwload, Value(r.version));
            if (g_Cfg.isAndroid() || g_Cfg.isWindows()) AssetsManagerDelFile(r.file);
            manager->downloadPackage(g_updateRoot + r.file);
            return;
        }
        // The data is empty if nothing was queued, otherwise the record with the highest number.
        end(tbCheckVersionUpdate::UpdateOver, queue.empty() ? Value() : recordValue(queue.back()));
    }

    void onSuccess() {
        if (position >= 0 && position < static_cast<int>(queue.size())) {
            const auto& r = queue[static_cast<size_t>(position)];
            // Stored after each package rather than at the end, so a run that breaks off keeps the
            // progress made so far.
            pf::settings().setString("res-version", r.version);
            emit(tbCheckVersionUpdate::DonwloadSucc, Value(r.version));
        }
        inFull = false;
        startNext();
    }

    void onCheckFailed() {
        emit(tbCheckVersionUpdate::CheckFileMd5);
        // The first failed check starts the full package, a second failure fetches it once more,
        // and a third finds fullAttempts at 2 and ends the run.
        if (fullPackage.empty() || fullAttempts >= 2) {
            // No full package, or it failed its own check once more: the run ends.
            end(tbCheckVersionUpdate::UpdateFullPackageError);
            return;
        }
        ++fullAttempts;
        inFull = true;
        // Points at the newest queued record, so a successful full package stores that version.
        // With two records position is 1, and startNext then moves to 2 and finishes.
        position = static_cast<int>(queue.size()) - 1;
        g_Cfg.CurDownloadVer = Value("0.0.0");
        manager->downloadPackage(g_updateRoot + fullPackage);
    }

    void end(int code, const Value& data = Value()) {
        // Set before the callback runs, so reports that arrive during it are already ignored.
        ended = true;
        emit(code, data);
    }
};

}  // namespace

std::optional<std::string> getSvrIpTest() {
    // The public address is compared first, so pub_ wins when both addresses are the same. Any
    // other server has no prefix.
    if (g_GameDataMgr.SvrIp == publicSvrIp) return std::string("pub_");
    if (g_GameDataMgr.SvrIp == GtestServer) return std::string("local_");
    return std::nullopt;
}

// Starts the check and hands the manager to the caller, who owns it from then on. Progress and
// results come through the callback.
std::unique_ptr<pf::UpdateManager> AssetsManagerDownload(UpdateReport fucCallBack) {
    // Pre-download devices get the GM manifest; the stored "gm" setting grants nothing (any
    // program on the desktop can write it).
    const bool gm = pf::settings().getBool("user_predownload", false);
    const std::string manifestUrl = g_updateRoot + (gm ? "gm_" : "") + "versionlist.json";
    auto manager = std::make_unique<pf::UpdateManager>(pf::director().io(), "", manifestUrl,
                                                       writable(), publicKeyPath());
    auto run = std::make_shared<UpdateRun>();
    run->report = std::move(fucCallBack);
    run->manager = manager.get();
    // Each handler captures the shared run, so its state outlives this function. All three are set
    // before checkUpdate, so no report can come too early.
    manager->setErrorHandler([run](int code) {
        if (run->ended) return;
        switch (code) {
            case pf::kUpdateManifestArrived:
                run->onManifest();
                break;
            case pf::kUpdateNetError:
                cclog("update: fetch failed", run->manager->lastFailure());
                run->end(tbCheckVersionUpdate::NetError);
                break;
            case pf::kUpdateCheckFailed:
                cclog("update: package check failed", run->manager->lastFailure());
                run->onCheckFailed();
                break;
            default:
                break;
        }
    });
    manager->setProgressHandler([run](int percent) {
        if (!run->ended) run->emit(tbCheckVersionUpdate::Progress, Value(percent));
    });
    manager->setSuccessHandler([run] {
        if (!run->ended) run->onSuccess();
    });
    manager->setConnectionTimeout(std::chrono::milliseconds(1000));
    manager->checkUpdate();
    return manager;
}

// Refuses a path with a ".." segment and leaves the rest to joinInside. Both slash kinds separate
// segments, so "a\..\b" is refused while "a..b" passes.
std::optional<std::string> listedPathInside(const std::string& relative) {
    size_t begin = 0;
    // The bound includes size() so that an empty text or a trailing slash gives one last empty
    // segment; compare accepts that position.
    while (begin <= relative.size()) {
        size_t end = relative.find_first_of("/\\", begin);
        if (end == std::string::npos) end = relative.size();
        if (relative.compare(begin, end - begin, "..") == 0) return std::nullopt;
        begin = end + 1;
    }
    return pf::joinInside(writable(), relative);
}

void AssetsManagerDelFile(const std::string& packageName) {
    auto it = DetailInfo.find(packageName);
    if (it == DetailInfo.end()) return;
    for (const auto& path : it->second) {
        // Listed names use a double slash between folders, so "a//b.lua" is split and rejoined as
        // "a/b.lua". Pieces are numbered from 1.
        const Value pieces = strSplit(Value(path), Value("//"));
        std::string rel;
        for (int64_t i = 1; i <= pieces.len(); ++i) {
            if (i > 1) rel += "/";
            rel += pieces.get(i).toString();
        }
        const auto full = listedPathInside(rel);
        if (!full) {
            cclog("update: skipped a listed path outside the writable folder");
            // One refused path doesn't stop the remaining files of the package from being deleted.
            continue;
        }
        pf::removeFile(*full);
    }
}

void AssetsManagerDelFileAll() {
    if (!g_Cfg.isAndroid()) return;
    const std::string dir = writable() + "encrypt/";
    // The walk covers subfolders and yields names relative to dir, which is why dir ends with a
    // slash. The directories themselves stay.
    for (const auto& e : pf::walkDirectory(dir, true))
        if (!e.isDirectory) pf::removeFile(dir + e.name);
}

const std::map<std::string, std::vector<std::string>>& g_decodeXML(const std::string& xmlbody) {
    auto doc = pf::parseXml(xmlbody);
    // Unparseable text leaves the map as it was. The result is a reference to the global, so it
    // changes with later loads.
    if (!doc) return DetailInfo;
    for (const auto* pkg : doc.root->childrenNamed("UpdatePackages")) {
        const std::string* md5 = pkg->attribute("zipMd5");
        // A package without a zipMd5 is skipped, and for a repeated one the first list stays.
        if (!md5 || DetailInfo.count(*md5)) continue;
        const auto files = pkg->childrenNamed("Package");
        if (files.empty()) break;
        std::vector<std::string> list;
        for (const auto* f : files)
            if (const std::string* name = f->attribute("filename")) list.push_back(*name);
        DetailInfo[*md5] = std::move(list);
    }
    return DetailInfo;
}

void g_sendDetailInfo() {
    HttpGet(g_updateRoot + "versionDetailInfo.xml",
            [](const std::optional<std::string>& body, bool ok) {
                if (ok && body) g_decodeXML(*body);
            });
}

void CheckValidLog(const std::string& path) {
    const std::string w = writable();
    if (g_Cfg.isAndroid()) {
        const std::string dest = w + "src/dbfile/game.db";
        pf::createDirectory(w + "src/dbfile/");
        const std::string updated = w + "encrypt/src/dbfile/game.db";
        // The open configuration handle must not outlive the file it reads.
        g_closeCfgDb();
        if (pf::fileExists(updated)) {
            // A downloaded database takes precedence over the one found through the search paths.
            pf::copyFile(updated, dest);
        } else if (auto found = pf::fileUtils().fullPathForFilename("dbfile/game.db")) {
            // The search may lead to dest itself, and a file must not be copied onto itself.
            if (*found != dest) pf::copyFile(*found, dest);
            // Drops the remembered location so that the next lookup searches again.
            pf::fileUtils().purgeCachedEntry("dbfile/game.db");
        }
    }
    const std::string current = pf::ConsoleLog::instance().fileName();
    const std::string storedCur = pf::settings().getString("curLogFile");
    const std::string storedLast = pf::settings().getString("lastLogFile");
    // If a.log was stored as current and b.log is now open, a.log becomes the one to keep. A
    // second call in the same run finds b.log stored already and keeps lastLogFile, so a.log isn't
    // lost.
    const std::string keep = storedCur == current ? storedLast : storedCur;
    pf::settings().setAll({{"lastLogFile", keep}, {"curLogFile", current}});
    if (!pf::directoryExists(path)) return;
    std::string dir = path;
    if (dir.back() != '/') dir += '/';
    for (const auto& e : pf::walkDirectory(dir, true)) {
        if (e.isDirectory) continue;
        const auto slash = e.name.rfind('/');
        // Settings hold bare file names, so folders are stripped before comparing: "old/a.log"
        // becomes "a.log". All files but the current and kept logs are deleted.
        const std::string bare = slash == std::string::npos ? e.name : e.name.substr(slash + 1);
        if (bare == current || bare == keep) continue;
        pf::removeFile(dir + e.name);
    }
}

Value strSplit(const Value& input, const Value& delimiter) {
    const std::string text = input.toString();
    const std::string delim = delimiter.toString();
    // An empty delimiter would match at start forever without advancing, so the result is false
    // instead of a table.
    if (delim.empty()) return Value(false);
    Value out = Value::table();
    size_t start = 0;
    while (true) {
        const size_t at = text.find(delim, start);
        if (at == std::string::npos) {
            // The rest after the last delimiter is always added: "a//" split at "//" gives "a" and
            // an empty piece, and empty text gives one empty piece.
            out.push(Value(text.substr(start)));
            break;
        }
        out.push(Value(text.substr(start, at - start)));
        start = at + delim.size();
    }
    return out;
}

void checkupdateLoad() {
    publicSvrIp = pf::settings().getString("publicSvrIp", "https://127.0.0.1:8096");
    GtestServer = pf::settings().getString("GtestServer", "https://127.0.0.1:8096");
    TestDDSvrIp = pf::settings().getString("TestDDSvrIp", "https://127.0.0.1:8098");
    if (fwqNode) {
        const int64_t chosen = pf::settings().getInt("SVMySv1", -1);
        // A chosen server replaces the public address only if it is found and has one, so an unset
        // choice of -1 normally keeps the setting.
        if (auto r = fwqNode->getTbFWQRUl(chosen); r && !r->ip.empty()) publicSvrIp = r->ip;
    }
    // An address set earlier is kept; the test switch below still overrides it.
    if (g_GameDataMgr.SvrIp.empty()) g_GameDataMgr.SvrIp = publicSvrIp;
    // The test-server switch file is a development shortcut.
    if (isDevelopmentRun() && pf::fileUtils().isFileExist("testsvr.txt"))
        g_GameDataMgr.SvrIp = GtestServer;
    // Must follow the last change to SvrIp, since the root and the update folder derive from it.
    g_GameDataMgr.rootSvrIp = serverHttpRoot(g_GameDataMgr.SvrIp);
    rootSvrIp2 = g_GameDataMgr.rootSvrIp.empty()
                     ? std::string()
                     : g_GameDataMgr.rootSvrIp.substr(0, g_GameDataMgr.rootSvrIp.size() - 1);
    g_updateRoot = g_GameDataMgr.rootSvrIp + "UpdatePackage/";
    // Lists from an earlier load are dropped before the Android branch requests new ones.
    DetailInfo.clear();
    if (g_Cfg.isAndroid()) {
        g_updateRoot = g_GameDataMgr.rootSvrIp + "AndroidUpdatePackageTapTap/";
        // Comes after g_updateRoot has its Android value, because the request address is built
        // from it.
        g_sendDetailInfo();
    }
}

PF_REGISTER_MODULE("app.checkUpdate.checkupdate", [] { checkupdateLoad(); });
