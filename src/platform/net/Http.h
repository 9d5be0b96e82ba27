// HTTP client on the frame loop's io_context: GET, multipart POST and file download.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace boost {
namespace asio {
class io_context;
}
}  // namespace boost

namespace pf {

// How a request ended. A request that got an answer of any status is Completed;
// Failed covers a bad address, a refused or dropped connection, a TLS failure,
// an unreadable answer and a download that could not be stored.
enum class HttpOutcome { Completed, Failed, TimedOut };

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Failed;
    int status = 0;     // the HTTP status when Completed, else 0
    std::string body;   // the answer's body when Completed (always empty for downloads)
    std::string error;  // a short reason when not Completed; never holds a body

    bool completed() const { return outcome == HttpOutcome::Completed; }
    // Completed with status 200.
    bool ok() const { return completed() && status == 200; }
};

// One file part of a multipart form: the part's field name, the file name it
// announces, its content type and its bytes.
struct HttpFilePart {
    std::string fieldName;
    std::string fileName;
    std::string contentType;
    std::string data;
};

// One text field of a multipart form.
struct HttpTextField {
    std::string name;
    std::string value;
};

using HttpRequestId = std::uint64_t;

// Called first by a program that may end with connections still open (the client, whose
// globals end after the library's own clean-up would run): the TLS library then runs no
// clean-up of its own at exit, so a connection ended in the program's teardown still finds
// what it releases its data with.
void keepTlsUntilExit();

// Runs HTTP requests on an io_context. Every handler runs from that io_context
// (never inside the call that started the request) and runs exactly once per
// request, unless the request is cancelled or the client destroyed first: then it
// never runs. "https://" addresses use TLS with the certificate and host name
// verified against the system's trust store; "http://" addresses are plain.
// Redirects are reported as they are (status 3xx), never followed. Bodies are
// never written to any log. The io_context must outlive the client.
class HttpClient {
  public:
    using ResponseHandler = std::function<void(const HttpResponse&)>;
    using ProgressHandler = std::function<void(int percent)>;

    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};

    explicit HttpClient(boost::asio::io_context& io);
    ~HttpClient();  // cancels every running request; no handler runs afterwards
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Time-out of requests started from now on (default 30 s). For get and
    // postMultipart it bounds the whole request; for download it bounds the
    // connection and every silence while the body arrives.
    void setTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds timeout() const;

    // GET `url`; onDone gets the status and body, or Failed / TimedOut.
    HttpRequestId get(const std::string& url, ResponseHandler onDone);

    // POST `url` as "multipart/form-data": the file parts first, then the text
    // fields, each list in the order given. onDone gets the answer's status.
    HttpRequestId postMultipart(const std::string& url, std::vector<HttpFilePart> files,
                                std::vector<HttpTextField> fields, ResponseHandler onDone);

    // Time limit of a whole download started from now on, from the connection to the
    // body's last byte (default 20 minutes): a server that trickles its body is cut off.
    void setDownloadTimeLimit(std::chrono::milliseconds limit);

    static constexpr std::chrono::milliseconds kDefaultDownloadTimeLimit{20 * 60 * 1000};
    static constexpr std::uint64_t kDefaultMaxDownloadBytes = std::uint64_t{1} << 30;
    // Room a download leaves on the target's device.
    static constexpr std::uint64_t kKeepFreeBytes = std::uint64_t{64} << 20;

    // GET `url` into the file `path`. The body goes to a temporary file beside
    // `path`, created anew under a name nobody can foresee (never through a file or
    // link standing there), which is renamed to `path` only once the whole body has
    // arrived with status 200; otherwise no file is left behind (an existing `path`
    // stays as it was). The body may hold at most `maxBytes`, and no more than leaves
    // kKeepFreeBytes free on the device: a larger one fails (as soon as its announced
    // length says so). onProgress gets the percent (0..100) whenever it grows, and 100
    // before onDone of a good download. onDone's status is the answer's; ok() means the
    // file is in place.
    HttpRequestId download(const std::string& url, const std::string& path,
                           ProgressHandler onProgress, ResponseHandler onDone,
                           std::uint64_t maxBytes = kDefaultMaxDownloadBytes);

    // Stops a request; its handlers never run. Unknown or finished ids are ignored.
    void cancel(HttpRequestId id);
    void cancelAll();

    // Number of requests started and not yet finished or cancelled.
    std::size_t pending() const;

    struct Impl;

  private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace pf
