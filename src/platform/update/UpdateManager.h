// The resource update manager: fetches the version manifest, downloads update packages,
// checks that they come from the publisher and unpacks them into the storage folder.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/value/Value.h"

namespace boost {
namespace asio {
class io_context;
}
}  // namespace boost

namespace pf {

class HttpClient;

// Codes the error handler reports.
enum UpdateErrorCode : int {
    kUpdateCreateFileError = 0,  // a file could not be created or moved in the storage folder
    kUpdateNetError = 1,         // the manifest or a package could not be fetched
    kUpdateManifestArrived = 2,  // the manifest text is there (manifestText)
    kUpdateCheckFailed = 4,      // a package failed its md5, signature or entry check
};

// The publisher's public key as the app carries it, relative to its packaged resources.
inline constexpr const char* kUpdatePublicKeyFile = "keys/update_pub.pem";

// Runs on the io_context it is given (the frame loop's): every handler runs from that
// io_context, never inside the call that started the work, and none runs after release()
// or destruction. One manifest check and one package download may run at a time each;
// starting another of the same kind abandons the first.
class UpdateManager {
  public:
    using ErrorHandler = std::function<void(int code)>;
    using ProgressHandler = std::function<void(int percent)>;
    using SuccessHandler = std::function<void()>;

    // packageUrl: the root that relative package names are taken under (may be empty);
    // manifestUrl: the full address of the version manifest; storagePath: the folder the
    // packages unpack into; publicKeyPath: the PEM file of the publisher's Ed25519 public
    // key that every package's signature must verify against. Work folders that an
    // interrupted run left in the storage folder are removed.
    UpdateManager(boost::asio::io_context& io, std::string packageUrl, std::string manifestUrl,
                  std::string storagePath, std::string publicKeyPath);
    ~UpdateManager();
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager& operator=(const UpdateManager&) = delete;

    void setErrorHandler(ErrorHandler h) { onError_ = std::move(h); }
    void setProgressHandler(ProgressHandler h) { onProgress_ = std::move(h); }
    void setSuccessHandler(SuccessHandler h) { onSuccess_ = std::move(h); }

    // Time-out for requests started from now on: it bounds a manifest fetch, and a
    // package's connection and every silence while it arrives.
    void setConnectionTimeout(std::chrono::milliseconds timeout);
    void setPublicKeyPath(std::string path) { publicKeyPath_ = std::move(path); }
    const std::string& publicKeyPath() const { return publicKeyPath_; }
    const std::string& storagePath() const { return storagePath_; }

    // Fetches the manifest: error code 2 once its text is there, 1 when it cannot be
    // fetched (failure, time-out or a status other than 200).
    void checkUpdate();

    // The text of the manifest fetched last; empty before one arrived.
    const std::string& manifestText() const { return manifestText_; }
    // That text read as JSON (objects and arrays become tables); nil when it is not JSON.
    Value manifest() const;

    // Downloads the package at `url` (a full address, or a name under the package root)
    // and its detached signature `url` + ".sig", checks that the package's md5 equals
    // its file name without extension and that the signature verifies, then unpacks it.
    // Reports progress while it downloads, success once it is unpacked, 4 when a check
    // fails (the storage folder is left as it was), 1 when a download fails, 0 when the
    // storage folder cannot be written.
    void downloadPackage(const std::string& url);

    // A short reason for the last failure reported, for the log; never holds a body.
    const std::string& lastFailure() const { return lastFailure_; }

    // Stops everything that runs; no handler is called afterwards.
    void release();

  private:
    struct Download;

    void reportError(int code);
    void post(std::function<void()> fn);
    void finishDownload(const std::shared_ptr<Download>& d, const std::string& signature);
    void endDownload();

    boost::asio::io_context& io_;
    std::string packageUrl_, manifestUrl_, storagePath_, publicKeyPath_;
    std::unique_ptr<HttpClient> http_;
    std::string manifestText_;
    std::string lastFailure_;
    std::uint64_t checkId_ = 0;
    std::shared_ptr<Download> download_;
    std::shared_ptr<char> alive_;  // posted work holds a weak reference
    ErrorHandler onError_;
    ProgressHandler onProgress_;
    SuccessHandler onSuccess_;
};

}  // namespace pf
