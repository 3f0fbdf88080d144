#pragma once
// Accepts connections and serves one request on each, so that slow or idle clients hold no
// worker: a single thread gathers every request head without blocking, under a deadline for
// the whole request and a cap on open connections per client address; only complete
// requests reach the workers.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "HttpMessage.h"

namespace zb::server {

struct ListenerOptions {
    std::string host = "127.0.0.1";
    int port = 8642;  // 0 picks a free port
    int backlog = 1024;
    int workers = 8;
    std::chrono::milliseconds requestDeadline{5000};  // from accepting to the last byte of the answer
    int connectionsPerClient = 32;
    // Connections from this address come from the reverse proxy: no connection cap, and the
    // client is the last address of its X-Forwarded-For header.
    std::string proxy;
    size_t maxHeadBytes = 8192;
};

class HttpListener {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    HttpListener(const ListenerOptions& options, Handler handler);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Binds the listening socket and returns its port; throws std::runtime_error when it cannot.
    int Bind();
    // Serves until Stop; call after Bind.
    void Run();
    // From any thread, before or while Run runs: Run returns (or never starts serving).
    void Stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Connection {
        int fd = -1;
        std::string address;
        Clock::time_point deadline;
        std::string received;
        HttpRequest request;
    };

    void WatchListeningSocket();
    void PauseAccepting();
    void Accept();
    void Receive(Connection& connection);
    void ExpireLateConnections(Clock::time_point now);
    void Dispatch(int fd);
    void Answer(Connection& connection, const HttpResponse& response);
    void Close(Connection& connection);
    void Release(Connection& connection);
    void Work();
    std::string ClientOf(const Connection& connection) const;

    ListenerOptions options_;
    Handler handler_;
    int listenFd_ = -1, epollFd_ = -1, stopFd_ = -1;
    // The accepting thread's alone:
    std::unordered_map<int, Connection> reading_;
    std::optional<Clock::time_point> acceptingAgainAt_;  // while out of descriptors

    std::mutex mutex_;  // guards what follows
    std::condition_variable ready_;
    std::deque<Connection> queue_;
    std::unordered_map<std::string, int> openPerAddress_;
    bool stopping_ = false;
};

}  // namespace zb::server
