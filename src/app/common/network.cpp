#include "app/common/network.h"

#include "platform/engine/Director.h"
#include "platform/module/Module.h"

std::unique_ptr<network> g_network;

network::network(boost::asio::io_context& io) : http_(std::make_unique<pf::HttpClient>(io)) {}

network::~network() = default;

pf::HttpRequestId network::uploadFile(const std::string& url, pf::HttpFilePart file,
                                      std::vector<pf::HttpTextField> fields,
                                      std::function<void(int)> onDone) {
    std::vector<pf::HttpFilePart> files;
    files.push_back(std::move(file));
    return http_->postMultipart(url, std::move(files), std::move(fields),
                                [onDone = std::move(onDone)](const pf::HttpResponse& r) {
                                    if (onDone) onDone(r.completed() ? r.status : 0);
                                });
}

pf::HttpRequestId network::downloadFile(const std::string& url, const std::string& path,
                                        std::function<void(int)> onProgress,
                                        std::function<void(bool)> onDone) {
    return http_->download(
        url, path,
        [onProgress = std::move(onProgress)](int percent) {
            if (onProgress) onProgress(percent);
        },
        [onDone = std::move(onDone)](const pf::HttpResponse& r) {
            if (onDone) onDone(r.ok());
        });
}

network& processNetwork() {
    static network instance(pf::director().io());
    return instance;
}

PF_REGISTER_MODULE("app.common.network",
                   [] { g_network = std::make_unique<network>(pf::director().io()); });
