// devserver: the development server as a program. Prints "port N" first, then
// serves until it gets SIGINT or SIGTERM.
//   devserver --port N [--root DIR] [--uploads DIR] [--rule PATH=RULE]... [--set KEY=VALUE]...
//             [--tls-cert PEM --tls-key PEM]
// RULE is status:CODE, delay:MS, drop, truncate or hang (see DevServer.h).
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "DevServer.h"

namespace {

// Turns the command line into a DevServerConfig, starts the server on an io_context and runs that
// loop until a signal stops it. Options are checked before the server is created, so a bad command
// line ends through usage() with exit code 2. An exception from starting or running the server
// ends with 1, a signal with 0. When an option or key is repeated, the last value wins.
int usage(const std::string& why) {
    std::cerr << "devserver: " << why << "\n"
              << "usage: devserver --port N [--root DIR] [--uploads DIR] [--rule PATH=RULE]..."
                 " [--set KEY=VALUE]...\n"
                 "       [--tls-cert PEM --tls-key PEM]   (TLS for HTTP and WebSocket)\n"
                 "RULE: status:CODE | delay:MS | drop | truncate | hang\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    devserver::DevServerConfig config;
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Arguments are read in pairs, so an option without a value, such as a lone --help, ends
        // here.
        if (i + 1 >= argc) return usage("missing value after " + arg);
        const std::string value = argv[++i];
        if (arg == "--port") {
            // The checks run before std::stoi, which would throw outside the try block below. Five
            // digits give at most 99999, which fits an int, so 65536 and above reach the range
            // test and are refused.
            if (value.empty() || value.size() > 5 ||
                value.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(value) > 65535)
                return usage("bad port " + value);
            config.port = static_cast<std::uint16_t>(std::stoi(value));
            havePort = true;
        } else if (arg == "--root") {
            config.root = value;
        } else if (arg == "--uploads") {
            config.uploadDir = value;
        } else if (arg == "--tls-cert") {
            config.tlsCertFile = value;
        } else if (arg == "--tls-key") {
            config.tlsKeyFile = value;
        } else if (arg == "--rule" || arg == "--set") {
            const auto eq = value.find('=');
            // The first '=' splits, so the rest may hold more of them: "/a=status:404" gives the
            // key "/a" and the rest "status:404".
            if (eq == std::string::npos || eq == 0) return usage("expected KEY=VALUE: " + value);
            const std::string key = value.substr(0, eq);
            const std::string rest = value.substr(eq + 1);
            if (arg == "--set") {
                config.settings[key] = rest;
                continue;
            }
            auto rule = devserver::parseRule(rest);
            // The key has at least one character here, because eq == 0 was refused above; front()
            // relies on that.
            if (!rule || key.front() != '/') return usage("bad rule " + value);
            config.rules[key] = *rule;
        } else {
            return usage("unknown option " + arg);
        }
    }
    if (!havePort) return usage("--port is required (0 picks a free port)");
    // The two tests are unequal when just one of the files was given.
    if (config.tlsCertFile.empty() != config.tlsKeyFile.empty())
        return usage("--tls-cert and --tls-key go together");

    try {
        boost::asio::io_context io;
        devserver::DevServer server(io, config);
        // std::endl flushes, so a parent process reading a pipe gets the port before io.run()
        // blocks. The server is asked for it because --port 0 leaves the choice open.
        std::cout << "port " << server.port() << (server.secure() ? " tls" : "") << std::endl;
        boost::asio::signal_set signals(io, SIGINT, SIGTERM);
        // The handler runs inside io.run() as ordinary code, not in signal context, so it may call
        // into the server.
        signals.async_wait([&](const boost::system::error_code&, int) {
            server.stop();
            io.stop();
        });
        io.run();
    } catch (const std::exception& e) {
        std::cerr << "devserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
