// The score server under slow, idle, greedy and flooding clients, on each database back-end.
// Every loop here is bounded and talks to 127.0.0.1 only.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <chrono>

#include "online/SendScore.h"
#include "server/ServerTestSupport.h"
#include "shell/Codec.h"

namespace zb::server::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using ServerUnderLoadTest = ServerTest;

// Elapsed seconds as a double, on the steady clock so that wall-clock changes cannot skew the
// result.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Connections that send a request one byte at a time, for as long as the test needs them.
class SlowClients {
public:
    // Every descriptor comes from the same source address. The thread sends byte i to all of them,
    // then waits one interval in 10 ms steps, so the stop flag ends even a 1 h wait within about
    // 10 ms. The request has no blank line at its end, so it never completes, and with a 1 h
    // interval only its first byte is ever sent.
    SlowClients(int port, const char* source, int count, std::chrono::milliseconds interval) {
        for (int i = 0; i < count; ++i) fds_.push_back(ConnectFrom(source, port));
        dripping_ = std::thread([this, interval] {
            const std::string request = "GET / HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(2000, 'a');
            for (size_t i = 0; i < request.size() && !stop_; ++i) {
                for (int fd : fds_) send(fd, &request[i], 1, MSG_NOSIGNAL);
                const auto next = Clock::now() + interval;
                while (!stop_ && Clock::now() < next) std::this_thread::sleep_for(10ms);
            }
        });
    }
    // The flag is set and the thread joined before closing, so the thread never sends on a
    // descriptor that is already closed.
    ~SlowClients() {
        stop_ = true;
        dripping_.join();
        for (int fd : fds_) close(fd);
    }
    const std::vector<int>& Fds() const { return fds_; }

private:
    std::vector<int> fds_;
    std::atomic<bool> stop_{false};
    std::thread dripping_;
};

// Whether the server has answered on or closed the connection within `wait`.
bool Ended(int fd, std::chrono::milliseconds wait) {
    pollfd p{fd, POLLIN, 0};
    // poll returns 1 when the socket is readable, which covers both a reply and a closed
    // connection.
    return poll(&p, 1, static_cast<int>(wait.count())) == 1;
}

TEST_P(ServerUnderLoadTest, SlowAndIdleConnectionsDoNotDelayANormalRequest) {
    SlowClients slow(port_, "127.0.0.2", 40, 200ms);
    SlowClients idle(port_, "127.0.0.3", 100, 1h);  // sends its first byte, then nothing
    std::this_thread::sleep_for(300ms);

    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        auto page = Client().Get("/");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        EXPECT_LT(SecondsSince(start), 1.0);
        EXPECT_EQ(Handshake().size(), 32u);
    }
}

TEST_P(ServerUnderLoadTest, ARequestThatTakesTooLongIsCutOffAtItsDeadline) {
    // The drip at 50 ms per byte would take about 100 s to finish, so the 408 must come from the
    // 500 ms deadline; the 1.5 s bound leaves slack for scheduling.
    options_.listener.requestDeadline = 500ms;
    Restart();
    SlowClients slow(port_, "127.0.0.2", 1, 50ms);
    const auto start = Clock::now();
    ASSERT_TRUE(Ended(slow.Fds()[0], 3s));
    EXPECT_LT(SecondsSince(start), 1.5);
    char reply[64] = {};
    recv(slow.Fds()[0], reply, sizeof reply - 1, 0);
    EXPECT_EQ(std::string(reply).substr(0, 12), "HTTP/1.1 408");
}

TEST_P(ServerUnderLoadTest, OneAddressCannotHoldMoreThanItsShareOfConnections) {
    options_.listener.connectionsPerClient = 4;
    Restart();
    SlowClients greedy(port_, "127.0.0.2", 10, 1h);
    int refused = 0;
    // With a cap of 4, the 6 connections beyond it are answered or closed, and the first 4 stay
    // open and silent.
    for (int fd : greedy.Fds()) refused += Ended(fd, 200ms);
    EXPECT_EQ(refused, 6);
    EXPECT_EQ(RawExchange(port_, "GET / HTTP/1.1\r\n\r\n", "127.0.0.3"), "HTTP/1.1 200 OK") << "another address";
}

TEST_P(ServerUnderLoadTest, ListenQueueHoldsABurstOfConnections) {
    // Not serving yet: every connection waits in the kernel's queue, which takes a burst whole.
    StopServer();
    // The server is bound but Run is never called, so every connection can only complete in the
    // kernel's listen queue.
    ScoreServer waiting(options_);
    const int port = waiting.Bind();
    std::vector<int> fds;
    for (int i = 0; i < 50; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fds.push_back(fd);
    }
    std::this_thread::sleep_for(300ms);
    int connected = 0;
    for (int fd : fds) {
        pollfd p{fd, POLLOUT, 0};
        // error starts non-zero so a failed getsockopt does not count as connected; POLLOUT with
        // SO_ERROR 0 means the non-blocking connect finished.
        int error = 1;
        socklen_t length = sizeof error;
        if (poll(&p, 1, 0) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
            ++connected;
        }
        close(fd);
    }
    EXPECT_EQ(connected, 50);
}

TEST_P(ServerUnderLoadTest, LeaderboardReadersNeverDelayASubmission) {
    // One million rows make each page read costly, and eight readers repeat it until told to stop,
    // capped at 10000 reads each.
    Sql(GetParam().fill(1'000'000));
    std::atomic<bool> reading{true};
    std::atomic<int> pages{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 8; ++i) {
        readers.emplace_back([&] {
            for (int n = 0; reading && n < 10000; ++n) {
                auto page = Client().Get("/");
                if (page && page->status == 200) ++pages;
            }
        });
    }
    double worst = 0;
    for (int i = 0; i < 6; ++i) {
        std::this_thread::sleep_for(300ms);
        const auto start = Clock::now();
        // Six handshake-and-submit pairs 300 ms apart; the slowest of them must stay under 0.5 s
        // while the readers run.
        EXPECT_EQ(Submit(EncodeLine(Record("Player" + std::to_string(i), "5", Handshake()))), 200);
        worst = std::max(worst, SecondsSince(start));
    }
    reading = false;
    for (auto& reader : readers) reader.join();
    EXPECT_LT(worst, 0.5) << "the slowest handshake and submission, in seconds";
    // More than 8 good pages shows the readers were really loading the server during the
    // submissions.
    EXPECT_GT(pages, 8);
    auto page = Client().Get("/");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("<td>p"), std::string::npos) << "the page shows the filled scores";
}

TEST_P(ServerUnderLoadTest, RateLimitsAnswerTooManyRequestsWithRetryAfter) {
    // With 3 handshakes a minute, one spent above leaves 2, and Retry-After is expected near 60 /
    // 3 = 20 s; with 2 submissions a minute it is near 60 / 2 = 30 s.
    options_.handshakesPerMinute = 3;
    options_.submissionsPerMinute = 2;
    Restart();
    const std::string token = Handshake();
    const struct {
        const char* what;
        std::string request;
        int allowed;
        int retryAfter;  // a minute's share of one request
    } cases[] = {
        {"handshake", "GET /cgi/version.pl?version&prg=Zorbeline HTTP/1.1\r\n\r\n", 2, 20},  // one spent above
        {"submission",
         "GET /cgi/version.pl?hs&prg=Zorbeline&inf=" + EncodeLine(Record("A", "1", token)) + " HTTP/1.1\r\n\r\n", 2,
         30},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < c.allowed; ++i)
            EXPECT_NE(RawExchange(port_, c.request), "HTTP/1.1 429 Too Many Requests") << c.what << " " << i;
        const int fd = ConnectFrom("127.0.0.1", port_);
        send(fd, c.request.data(), c.request.size(), MSG_NOSIGNAL);
        char reply[512] = {};
        // MSG_WAITALL waits for the whole buffer, the server's close or the 2 s timeout, so all
        // the headers are read and not just the status line.
        recv(fd, reply, sizeof reply - 1, MSG_WAITALL);
        close(fd);
        const std::string text = reply;
        EXPECT_EQ(text.substr(0, 12), "HTTP/1.1 429") << c.what;
        // A second or two may pass on a busy machine, and the bucket refills meanwhile.
        const size_t header = text.find("Retry-After: ");
        ASSERT_NE(header, std::string::npos) << c.what << "\n" << text;
        // 13 is the length of "Retry-After: ", so atoi reads the number that follows it.
        const int retryAfter = std::atoi(text.c_str() + header + 13);
        EXPECT_LE(retryAfter, c.retryAfter) << c.what;
        EXPECT_GE(retryAfter, c.retryAfter - 3) << c.what;
        EXPECT_NE(RawExchange(port_, c.request, "127.0.0.2"), "HTTP/1.1 429 Too Many Requests")
            << c.what << " from another address";
    }
}

TEST_P(ServerUnderLoadTest, BehindAProxyEachForwardedClientHasItsOwnLimits) {
    options_.handshakesPerMinute = 1;
    options_.listener.proxy = "127.0.0.1";
    options_.listener.connectionsPerClient = 1;
    Restart();
    const auto handshakeFor = [&](const std::string& client) {
        return RawExchange(port_, "GET /cgi/version.pl?version&prg=Zorbeline HTTP/1.1\r\nX-Forwarded-For: 6.6.6.6, " +
                                      client + "\r\n\r\n");
    };
    EXPECT_EQ(handshakeFor("10.0.0.1"), "HTTP/1.1 200 OK");
    EXPECT_EQ(handshakeFor("10.0.0.2"), "HTTP/1.1 200 OK");
    EXPECT_EQ(handshakeFor("10.0.0.1"), "HTTP/1.1 429 Too Many Requests");
    SlowClients proxyConnections(port_, "127.0.0.1", 5, 1h);
    // The cap of one connection per client does not apply to the proxy's own address, so all five
    // stay open.
    for (int fd : proxyConnections.Fds()) EXPECT_FALSE(Ended(fd, 50ms)) << "the proxy's connections are not capped";
}

TEST_P(ServerUnderLoadTest, AFloodOfHandshakesKeepsAnotherPlayersToken) {
    const std::string token = Handshake();
    for (int i = 0; i < 400; ++i)
        RawExchange(port_, "GET /cgi/version.pl?version&prg=Zorbeline HTTP/1.1\r\n\r\n", "127.0.0.2");
    EXPECT_EQ(Submit(EncodeLine(Record("Ann", "10", token))), 200);
}

TEST_P(ServerUnderLoadTest, FailedScoreWriteIsLoggedWithItsCause) {
    std::vector<std::string> lines;
    std::mutex mutex;
    // The log is written from the server thread, so lines are collected under a mutex that the
    // test also takes before reading them.
    options_.log = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    };
    Restart();
    const std::string token = Handshake();
    // Dropping best makes the score write fail, and the submission must answer 503 and log the
    // cause exactly once.
    Sql("DROP TABLE best");
    EXPECT_EQ(Submit(EncodeLine(Record("Ann", "10", token))), 503);
    std::lock_guard lock(mutex);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("score 10 of \"Ann\" from 127.0.0.1 not stored"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("best"), std::string::npos) << "names the cause: " << lines[0];
}

// Each test runs once per back-end; the PostgreSQL instance skips itself when ZB_TEST_POSTGRES is
// unset.
INSTANTIATE_TEST_SUITE_P(Sqlite, ServerUnderLoadTest, ::testing::Values(kSqlite));
INSTANTIATE_TEST_SUITE_P(Postgres, ServerUnderLoadTest, ::testing::Values(kPostgres));

}  // namespace
}  // namespace zb::server::testing
