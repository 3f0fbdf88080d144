// zorbeline-server: the score server the game reports to, with its leaderboard page.
#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/ScoreServer.h"

namespace {

constexpr std::string_view kUsage =
    "usage: zorbeline-server [--host ADDRESS] [--port PORT] [--db FILE] [--key CHARACTER]\n"
    "  --host  address to listen on (default 127.0.0.1)\n"
    "  --port  port to listen on (default 8642)\n"
    "  --db    SQLite database file, created when missing (default zorbeline-scores.db)\n"
    "  --key   the one-character key the game was built with (default Z)\n";

std::optional<int> Port(const std::string& text) {
    char* end = nullptr;
    const long port = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || port < 1 || port > 65535) return std::nullopt;
    return static_cast<int>(port);
}

// The options, or nothing after printing what was wrong.
std::optional<zb::server::ServerOptions> ParseArguments(int argc, char** argv) {
    zb::server::ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::cerr << "missing value after " << flag << "\n" << kUsage;
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (flag == "--host") {
            options.host = value;
        } else if (flag == "--port") {
            const auto port = Port(value);
            if (!port) {
                std::cerr << "bad port: " << value << "\n";
                return std::nullopt;
            }
            options.port = *port;
        } else if (flag == "--db") {
            options.database = value;
        } else if (flag == "--key") {
            if (value.size() != 1) {
                std::cerr << "the key is one character\n";
                return std::nullopt;
            }
            options.rules.key = value;
        } else {
            std::cerr << "unknown option " << flag << "\n" << kUsage;
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseArguments(argc, argv);
    if (!options) return 2;

    // SIGINT and SIGTERM are taken by a thread of their own, which stops the server cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        zb::server::ScoreServer server(*options);
        const int port = server.Bind();
        std::cout << "Zorbeline score server on http://" << options->host << ":" << port << "/ (database "
                  << options->database.string() << ")" << std::endl;
        std::thread stopper([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.Stop();
        });
        server.Run();
        pthread_kill(stopper.native_handle(), SIGTERM);  // wakes the stopper if Run ended on its own
        stopper.join();
    } catch (const std::exception& e) {
        std::cerr << "zorbeline-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
