// zorbeline-server: the score server the game reports to, with its leaderboard page.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/ScoreServer.h"

namespace {

using zb::server::ServerOptions;

constexpr std::string_view kUsage =
    "usage: zorbeline-server [OPTION VALUE]...\n"
    "  --host ADDRESS                 address to listen on (default 127.0.0.1)\n"
    "  --port PORT                    port to listen on (default 8642)\n"
    "  --db FILE|URI                  SQLite database file, created when missing (default\n"
    "                                 zorbeline-scores.db), or a PostgreSQL URI such as\n"
    "                                 postgresql://user@dbhost/zorbeline shared by several servers\n"
    "  --key CHARACTER                the one-character key the game was built with (default Z)\n"
    "  --workers N                    threads answering complete requests (default 8)\n"
    "  --backlog N                    connections the kernel queues before they are accepted (default 1024)\n"
    "  --deadline-ms N                time a client has to send its request, from connecting (default 5000)\n"
    "  --connections-per-client N     open connections one address may hold (default 32)\n"
    "  --handshakes-per-minute N      per client address, 0 for no limit (default 30)\n"
    "  --submissions-per-minute N     per client address, 0 for no limit (default 30)\n"
    "  --proxy ADDRESS                the reverse proxy in front: its connections are not capped and\n"
    "                                 the client is the last address of its X-Forwarded-For header\n";

// strtol allows leading whitespace and a sign. The *end check refuses trailing text, the empty
// check refuses an empty argument, and an overflow clamped to LONG_MAX fails the high bound.
std::optional<int> Number(const std::string& text, int low, int high) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

// One numeric flag: the range it accepts and how a valid value is written into the options.
struct NumberOption {
    std::string_view flag;
    int low, high;
    std::function<void(ServerOptions&, int)> apply;
};

const NumberOption kNumberOptions[] = {
    {"--port", 1, 65535, [](ServerOptions& o, int v) { o.listener.port = v; }},
    {"--workers", 1, 1024, [](ServerOptions& o, int v) { o.listener.workers = v; }},
    {"--backlog", 1, 65535, [](ServerOptions& o, int v) { o.listener.backlog = v; }},
    {"--deadline-ms", 100, 600000,
     [](ServerOptions& o, int v) { o.listener.requestDeadline = std::chrono::milliseconds(v); }},
    {"--connections-per-client", 1, 65535, [](ServerOptions& o, int v) { o.listener.connectionsPerClient = v; }},
    {"--handshakes-per-minute", 0, 1000000, [](ServerOptions& o, int v) { o.handshakesPerMinute = v; }},
    {"--submissions-per-minute", 0, 1000000, [](ServerOptions& o, int v) { o.submissionsPerMinute = v; }},
};

// Applies one flag and its value; false after printing what was wrong.
bool Apply(ServerOptions& options, std::string_view flag, const std::string& value) {
    // Numeric flags are tried first. A value outside the range prints that range and stops
    // parsing.
    for (const NumberOption& option : kNumberOptions) {
        if (flag != option.flag) continue;
        const auto number = Number(value, option.low, option.high);
        if (!number) {
            std::cerr << flag << " takes a whole number from " << option.low << " to " << option.high << "\n";
            return false;
        }
        option.apply(options, *number);
        return true;
    }
    // --key is accepted only with exactly one character. Any other length falls to the error
    // branch, which states the key rule instead of printing the usage.
    if (flag == "--host") options.listener.host = value;
    else if (flag == "--db") options.database = value;
    else if (flag == "--proxy") options.listener.proxy = value;
    else if (flag == "--key" && value.size() == 1) options.rules.key = value;
    else {
        std::cerr << (flag == "--key" ? std::string("the key is one character\n")
                                      : "unknown option " + std::string(flag) + "\n" + std::string(kUsage));
        return false;
    }
    return true;
}

// The options, or nothing after printing what was wrong.
std::optional<ServerOptions> ParseArguments(int argc, char** argv) {
    ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Help exits at once when it stands where a flag is expected, even after other options
        // were read.
        if (flag == "--help" || flag == "-h") {
            std::cout << kUsage;
            std::exit(0);
        }
        // Every other flag takes exactly one value. Flags may repeat, and the last value wins.
        if (i + 1 >= argc) {
            std::cerr << "missing value after " << flag << "\n" << kUsage;
            return std::nullopt;
        }
        if (!Apply(options, flag, argv[++i])) return std::nullopt;
    }
    return options;
}

// A URI's password is not for the log.
std::string Shown(const std::string& database) {
    const size_t scheme = database.find("://"), at = database.find('@');
    if (scheme == std::string::npos || at == std::string::npos) return database;
    const size_t colon = database.find(':', scheme + 3);
    return colon < at ? database.substr(0, colon) + ":***" + database.substr(at) : database;
}

// Every open connection takes a descriptor: allow as many as the system lets this process have.
void RaiseDescriptorLimit() {
    rlimit limit{};
    // Nothing happens when the soft limit already equals the hard one. A failing setrlimit is
    // ignored, and the old limit stays.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = ParseArguments(argc, argv);
    // Exit status 2 means bad arguments; 1 means a failure while starting or serving.
    if (!options) return 2;
    RaiseDescriptorLimit();

    // SIGINT and SIGTERM are taken by a thread of their own, which stops the server cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before any thread starts, so every later thread inherits the mask. These signals
    // stay pending until the stopper's sigwait takes them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        zb::server::ScoreServer server(*options);
        const int port = server.Bind();
        std::cout << "Zorbeline score server on http://" << options->listener.host << ":" << port
                  << "/ (database " << Shown(options->database) << ")" << std::endl;
        // Captures server by reference, so it is joined before server is destroyed at the end of
        // the try block.
        std::thread stopper([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.Stop();
        });
        server.Run();
        // Blocked, the thread-directed signal stays pending for the stopper, so sigwait returns,
        // Stop is called and the join can finish.
        pthread_kill(stopper.native_handle(), SIGTERM);  // wakes the stopper if Run ended on its own
        stopper.join();
    } catch (const std::exception& e) {
        // Failures from opening the database or binding the socket end here with status 1.
        std::cerr << "zorbeline-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
