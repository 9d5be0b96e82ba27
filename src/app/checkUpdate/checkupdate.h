// The update module ("app.checkUpdate.checkupdate"): the game-server address, its HTTP root
// and the update root chosen at load; the update driver over the resource update manager;
// the package detail lists; and the start-up chores (log rotation, database copy).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/update/UpdateManager.h"
#include "platform/value/Value.h"

// Codes the update driver reports; the first ones are the update manager's own.
namespace tbCheckVersionUpdate {
inline constexpr int CreateFileError = pf::kUpdateCreateFileError;
inline constexpr int NetError = pf::kUpdateNetError;
inline constexpr int GetVersion = pf::kUpdateManifestArrived;
inline constexpr int Progress = 3;
inline constexpr int CheckFileMd5 = pf::kUpdateCheckFailed;
inline constexpr int Donwload = 5;
inline constexpr int DonwloadSucc = 6;
inline constexpr int UpdateOver = 7;
inline constexpr int UpdateFullPackageError = 8;
inline constexpr int VersionError = 9;
inline constexpr int AppVersionLow = 10;
}  // namespace tbCheckVersionUpdate

// Server addresses "host:port" (settings "publicSvrIp", "GtestServer", "TestDDSvrIp").
extern std::string publicSvrIp;
extern std::string GtestServer;
extern std::string TestDDSvrIp;
// The HTTP root without its closing "/".
extern std::string rootSvrIp2;
// The update root: the HTTP root and "UpdatePackage/" ("AndroidUpdatePackageTapTap/").
extern std::string g_updateRoot;
// Package file name to the relative paths it replaces (Android detail list).
extern std::map<std::string, std::vector<std::string>> DetailInfo;

// "pub_" for the public server, "local_" for the test server, nothing otherwise.
std::optional<std::string> getSvrIpTest();

// (code, data): data is the percent for 3, the version text for 5 and 6, the last package
// record {version, file, number} for 7 after packages, nil otherwise.
using UpdateReport = std::function<void(int code, const Value& data)>;
// Starts an update run; the caller holds the manager and releases it.
std::unique_ptr<pf::UpdateManager> AssetsManagerDownload(UpdateReport fucCallBack);
// A path named by downloaded data, under the writable folder: only when it is relative and
// no piece of it is "..", even one that would climb back in.
std::optional<std::string> listedPathInside(const std::string& relative);
// Deletes the files that DetailInfo lists for a package.
void AssetsManagerDelFile(const std::string& packageName);
// Android: deletes every file below the writable "encrypt/" folder (folders stay).
void AssetsManagerDelFileAll();
// Reads a detail list text into DetailInfo and returns it.
const std::map<std::string, std::vector<std::string>>& g_decodeXML(const std::string& xmlbody);
void g_sendDetailInfo();
// The start-up chores: on Android the database copy; then the log rotation in `path`.
void CheckValidLog(const std::string& path);
// Pieces of input between occurrences of delimiter (plain text); false for an empty one.
Value strSplit(const Value& input, const Value& delimiter);

// What loading the module does.
void checkupdateLoad();
