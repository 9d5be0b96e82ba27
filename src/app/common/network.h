// The HTTP functions of the game ("app.common.network"): multipart file upload and file
// download on the frame loop's HTTP client.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Http.h"

// One event of a file transfer, as the HTTP client reports it: "progress" (percent),
// "completed" (the answer's status; for a download the file is in place only with 200,
// and length is its size; for an upload the length of the answer), "failed" (a short
// reason: a refused name, no server, a dropped or timed-out connection, a truncated body).
struct netTransferEvent {
    std::string name;
    int percent = 0;
    int status = 0;
    std::size_t length = 0;
    std::string error;
};
using netTransferHandler = std::function<void(const netTransferEvent&)>;

// The local files uploadDBFile may send, relative to the writable folder.
inline const std::vector<std::string> kUploadableFiles = {"clientdb/gamelog.db"};

class network {
  public:
    explicit network(boost::asio::io_context& io);
    ~network();

    // POSTs one file part, then the text fields in order, as "multipart/form-data".
    // onDone gets the HTTP status (0 when no answer came).
    pf::HttpRequestId uploadFile(const std::string& url, pf::HttpFilePart file,
                                 std::vector<pf::HttpTextField> fields,
                                 std::function<void(int status)> onDone);
    // Downloads url to path (the file appears only when complete). onDone gets whether the
    // file is in place.
    pf::HttpRequestId downloadFile(const std::string& url, const std::string& path,
                                   std::function<void(int percent)> onProgress,
                                   std::function<void(bool ok)> onDone);

    // The game server's file transfers, under the HTTP root of the chosen server
    // (g_GameDataMgr.rootSvrIp; TLS when the server's address has it).
    //
    // downloadFile: GET "clientdb/" + serverName ("gamelog.db" when empty) into localName
    // below the writable folder. uploadDBFile: POST localName (below the writable folder,
    // one of kUploadableFiles) as "multipart/form-data" to "html/uploadfile/": the file
    // part "filepath" (named serverName, else the local file's name), then "op" and "act"
    // = "upload". A given address must be that endpoint.
    //
    // Server names are `[A-Za-z0-9._-]+` (not "." or ".."); a local name is relative,
    // without "..", and no folder or file on its way may be a link. A refused name runs
    // the handler's "failed" event at once and returns nothing. Without a handler the
    // transfer's progress, status, length or failure go to the log (never headers or
    // bodies).
    std::optional<pf::HttpRequestId> downloadFile(const std::string& serverName,
                                                  const std::string& localName,
                                                  netTransferHandler handler = {});
    std::optional<pf::HttpRequestId> uploadDBFile(const std::string& localName,
                                                  const std::string& serverName = "",
                                                  const std::string& address = "",
                                                  netTransferHandler handler = {});

    pf::HttpClient& client() { return *http_; }

  private:
    std::unique_ptr<pf::HttpClient> http_;
};

// Created by the module "app.common.network" on the Director's io_context.
extern std::unique_ptr<network> g_network;

// An instance that lives for the whole process, for the error hook, which is never
// reloaded (a reload of the module must not cancel an upload under way).
network& processNetwork();

// A server address as the settings and the server list give it: "host:port" (plain, for
// servers that speak only that), or with its scheme: "https://host:port" or
// "wss://host:port" (TLS for every fetch and the socket alike; certificate and host name
// are verified, and nothing falls back to plain), "http://" and "ws://" (plain). A
// trailing "/" is allowed; nothing else may follow the port.
struct ServerAddress {
    bool secure = false;
    std::string hostPort;  // "host", "host:port" or "[v6]:port"
};
std::optional<ServerAddress> parseServerAddress(const std::string& address);
// "https://host:port/" or "http://host:port/"; empty for an address that is not one.
std::string serverHttpRoot(const std::string& address);
// "wss://host:port" or "ws://host:port"; empty for an address that is not one.
std::string serverSocketRoot(const std::string& address);
