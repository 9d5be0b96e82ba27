// The resource update manager on the frame loop's io_context.
#include "platform/update/UpdateManager.h"

#include <stdlib.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/data/Data.h"
#include "platform/net/Http.h"
#include "platform/update/Package.h"

namespace pf {

namespace fs = std::filesystem;

// Held by download_ and by the callbacks of its requests, so it outlives endDownload() while a
// callback still runs. Callbacks compare it with download_ to learn whether it is still the
// current one.
struct UpdateManager::Download {
    std::string url;
    fs::path dir;  // temporary folder of this download inside the storage folder
    fs::path zip;
    // Set while a request is running and reset when its callback arrives, so endDownload() cancels
    // only a live request.
    std::optional<HttpRequestId> request;
};

namespace {

// The signature lies beside the package: "<package>.sig", before any query.
std::string signatureUrl(const std::string& url) {
    auto q = url.find_first_of("?#");
    if (q == std::string::npos) return url + ".sig";
    return url.substr(0, q) + ".sig" + url.substr(q);
}

bool hasScheme(const std::string& url) { return url.find("://") != std::string::npos; }

// Work folders that a run ended by a crash left in the storage folder.
void removeStaleWorkFolders(const fs::path& storage) {
    std::error_code ec;
    // Paths are collected first and deleted afterwards, because changing a folder while iterating
    // over it may or may not affect what the iterator still returns.
    std::vector<fs::path> stale;
    for (auto it = fs::directory_iterator(storage, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // is_directory follows links, so the symlink test is what keeps a link with such a name
        // from being picked. If the storage folder does not exist yet, the iterator fails and
        // nothing is done.
        if ((name.rfind(kDownloadWorkPrefix, 0) == 0 || name.rfind(kUnpackStagingPrefix, 0) == 0) &&
            it->is_directory(ec) && !it->is_symlink(ec))
            stale.push_back(it->path());
    }
    for (const auto& p : stale) fs::remove_all(p, ec);
}

}  // namespace

UpdateManager::UpdateManager(boost::asio::io_context& io, std::string packageUrl,
                             std::string manifestUrl, std::string storagePath,
                             std::string publicKeyPath)
    : io_(io),
      packageUrl_(std::move(packageUrl)),
      manifestUrl_(std::move(manifestUrl)),
      storagePath_(std::move(storagePath)),
      publicKeyPath_(std::move(publicKeyPath)),
      http_(std::make_unique<HttpClient>(io)),
      alive_(std::make_shared<char>()) {
    // Done before this object makes any work folder. A second manager built on the same storage
    // folder would delete the running folders of the first, so a folder must have one manager at a
    // time.
    removeStaleWorkFolders(storagePath_);
}

UpdateManager::~UpdateManager() { release(); }

void UpdateManager::setConnectionTimeout(std::chrono::milliseconds timeout) {
    http_->setTimeout(timeout);
}

// Parses the stored text on each call; with no manifest yet, or with invalid JSON, the result is a
// default Value.
Value UpdateManager::manifest() const {
    auto parsed = parseJson(manifestText_);
    return parsed.value ? *parsed.value : Value();
}

void UpdateManager::checkUpdate() {
    if (checkId_) http_->cancel(checkId_);
    checkId_ = http_->get(manifestUrl_, [this](const HttpResponse& r) {
        // Cleared before the handler is called, so that a handler which calls checkUpdate() again
        // does not cancel a finished request.
        checkId_ = 0;
        if (r.ok()) {
            manifestText_ = r.body;
            // The arrival of the manifest goes through the error handler too, with its own code.
            // After a failed check the previous manifest text stays in place.
            reportError(kUpdateManifestArrived);
        } else {
            // The HTTP status, or the transport's (TLS, connection) error text.
            lastFailure_ = r.completed() ? "update list status " + std::to_string(r.status) : r.error;
            reportError(kUpdateNetError);
        }
    });
}

// Starts by ending any current download, so there is one at a time. The package is fetched first,
// then its signature, and finishDownload() takes over once both are there.
void UpdateManager::downloadPackage(const std::string& url) {
    endDownload();
    auto d = std::make_shared<Download>();
    d->url = hasScheme(url) ? url : packageUrl_ + url;

    std::error_code ec;
    fs::create_directories(storagePath_, ec);
    std::string pattern =
        (fs::path(storagePath_) / (std::string(kDownloadWorkPrefix) + "XXXXXX")).string();
    if (ec || !mkdtemp(pattern.data())) {
        lastFailure_ = "cannot create download folder";
        // Posted rather than called directly, so the handler runs from the io_context after this
        // function has returned, as with network failures.
        post([this] { reportError(kUpdateCreateFileError); });
        return;
    }
    d->dir = pattern;
    d->zip = d->dir / "package.zip";
    download_ = d;

    auto progress = [this](int percent) {
        if (onProgress_) {
            auto h = onProgress_;
            h(percent);
        }
    };
    // A package is no larger than what it may unpack to, with room for its directory.
    constexpr std::uint64_t kMaxPackageBytes = UnpackLimits{}.maxTotalBytes + (std::uint64_t{16} << 20);
    d->request =
        http_->download(d->url, d->zip.string(), progress, [this, d](const HttpResponse& r) {
            // A callback that belongs to a download since ended or replaced must not touch the
            // state of the new one.
            if (download_ != d) return;
            d->request.reset();
            if (!r.ok()) {
                lastFailure_ =
                    r.completed() ? "package status " + std::to_string(r.status) : r.error;
                // Here and in the other failure paths, the reason is stored and the download ended
                // before the handler is called, so the handler can read the reason or start
                // another download at once.
                endDownload();
                reportError(kUpdateNetError);
                return;
            }
            d->request = http_->get(signatureUrl(d->url), [this, d](const HttpResponse& s) {
                if (download_ != d) return;
                d->request.reset();
                // No response at all is a network error that a retry may cure; a response with
                // another status than 200 counts as a failed check.
                if (!s.completed()) {
                    lastFailure_ = s.error;
                    endDownload();
                    reportError(kUpdateNetError);
                } else if (s.status != 200) {
                    // The server has no signature for it: the package cannot be trusted.
                    lastFailure_ = "signature status " + std::to_string(s.status);
                    endDownload();
                    reportError(kUpdateCheckFailed);
                } else {
                    finishDownload(d, s.body);
                }
            });
        }, kMaxPackageBytes);
}

// Unpacks only after verifyPackage has succeeded. The zip lies in the download folder, so
// endDownload(), which deletes that folder, must come after the unpacking and before the handlers.
void UpdateManager::finishDownload(const std::shared_ptr<Download>& d,
                                   const std::string& signature) {
    PackageResult r = verifyPackage(d->zip, expectedPackageMd5(d->url), signature, publicKeyPath_);
    if (r.ok()) r = unpackPackage(d->zip, storagePath_);
    endDownload();
    // On success `detail` is empty, so this also clears the reason of an earlier failure.
    lastFailure_ = r.detail;
    switch (r.fault) {
        case PackageFault::None:
            if (onSuccess_) {
                auto h = onSuccess_;
                h();
            }
            return;
        case PackageFault::WriteFailed:
            reportError(kUpdateCreateFileError);
            return;
        default:
            reportError(kUpdateCheckFailed);
            return;
    }
}

// download_ is emptied before the request is cancelled, so a callback that still arrives fails its
// comparison with download_ and returns. Does nothing when no download is active.
void UpdateManager::endDownload() {
    if (!download_) return;
    auto d = std::move(download_);
    download_.reset();
    if (d->request) http_->cancel(*d->request);
    std::error_code ec;
    fs::remove_all(d->dir, ec);
}

// Also run by the destructor. alive_ is the only strong owner of its token, so replacing it
// expires the weak pointers in posted work, while work posted later sees the new token.
void UpdateManager::release() {
    if (http_) http_->cancelAll();
    checkId_ = 0;
    endDownload();
    alive_ = std::make_shared<char>();  // drops work posted before
}

void UpdateManager::reportError(int code) {
    // Copied first: the handler may release or replace it.
    if (!onError_) return;
    auto h = onError_;
    h(code);
}

// `fn` may capture `this`, so it runs only if the token it was posted under still exists; after
// release() or destruction the call is dropped.
void UpdateManager::post(std::function<void()> fn) {
    boost::asio::post(io_, [alive = std::weak_ptr<char>(alive_), fn = std::move(fn)] {
        if (alive.lock()) fn();
    });
}

}  // namespace pf
