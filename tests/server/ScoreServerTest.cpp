#include "core/ScoreServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "online/CurlHttpClient.h"
#include "online/SendScore.h"
#include "shell/Codec.h"

namespace zb::server {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Filled(std::string record) {
    record.append((5 - record.size() % 5) % 5, '0');
    return record;
}

std::string Record(std::string_view name, std::string_view score, std::string_view token, std::string_view key = "Z",
                   std::string_view addText = "") {
    return Filled("type=0|name=" + std::string(name) + "|score=" + std::string(score) + "|key=" + std::string(key) +
                  "|p=" + std::string(token) + "|add=" + std::string(addText) + "|z=");
}

// Sends raw bytes to 127.0.0.1:port and returns the first line of whatever comes back.
std::string RawExchange(int port, const std::string& bytes) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string reply;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        shutdown(fd, SHUT_WR);
        char buffer[256];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got > 0) reply.assign(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return reply.substr(0, reply.find("\r\n"));
}

class ScoreServerTest : public ::testing::Test {
protected:
    ScoreServerTest() {
        fs::create_directories(dir_);
        options_.port = 0;
        options_.database = dir_ / "scores.db";
        Start();
    }
    ~ScoreServerTest() override {
        StopServer();
        fs::remove_all(dir_);
    }

    void Start() {
        server_ = std::make_unique<ScoreServer>(options_);
        port_ = server_->Bind();
        thread_ = std::thread([this] { server_->Run(); });
    }
    void StopServer() {
        if (!server_) return;
        server_->Stop();
        thread_.join();
        server_.reset();
    }

    httplib::Client Client() {
        httplib::Client client("127.0.0.1", port_);
        client.set_connection_timeout(5s);
        client.set_read_timeout(5s);
        client.set_tcp_nodelay(true);
        return client;
    }
    std::string Handshake() {
        auto reply = Client().Get("/cgi/version.pl?version&prg=Zorbeline");
        EXPECT_TRUE(reply && reply->status == 200 && HandshakeAccepted(reply->body));
        return reply ? HandshakeToken(reply->body) : std::string();
    }
    int Submit(const std::string& encoded) {
        auto reply = Client().Get("/cgi/version.pl?hs&prg=Zorbeline&inf=" + encoded);
        return reply ? reply->status : -1;
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    fs::path dir_ = fs::temp_directory_path() /
                    ("zb-server-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ServerOptions options_;
    std::unique_ptr<ScoreServer> server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(ScoreServerTest, GameScoreReachesTheLeaderboardEscapedAndIsKept) {
    OnlineSettings settings;
    settings.scoreServer = Base();
    {
        CurlHttpClient http(1s, 5s);
        EXPECT_EQ(ExchangeScore(http, settings, {"<b>Ann</b> & co", 4321, "it's \"fast\""}),
                  ScoreExchangeResult::Submitted);
    }

    auto page = Client().Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("&lt;b&gt;Ann&lt;/b&gt; &amp; co"), std::string::npos) << page->body;
    EXPECT_NE(page->body.find(">4321<"), std::string::npos);
    EXPECT_NE(page->body.find("it&#39;s &quot;fast&quot;"), std::string::npos);
    EXPECT_EQ(page->body.find("<b>Ann"), std::string::npos);

    StopServer();
    ScoreStore reopened(options_.database);
    const auto kept = reopened.All();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name, "<b>Ann</b> & co");
    EXPECT_EQ(kept[0].score, 4321);
    EXPECT_EQ(kept[0].addText, "it's \"fast\"");
}

TEST_F(ScoreServerTest, LeaderboardShowsEachNamesBestScoreBestFirst) {
    for (const auto& [name, score] : {std::pair{"Ann", "300"}, {"Bob", "500"}, {"Ann", "700"}, {"Cy", "100"}})
        ASSERT_EQ(Submit(EncodeLine(Record(name, score, Handshake()))), 200);
    const auto leaders = server_->Store().Leaders(10);
    ASSERT_EQ(leaders.size(), 3u);
    EXPECT_EQ(leaders[0].name, "Ann");
    EXPECT_EQ(leaders[0].score, 700);
    EXPECT_EQ(leaders[1].name, "Bob");
    EXPECT_EQ(leaders[2].name, "Cy");
}

TEST_F(ScoreServerTest, TokenIsSingleUse) {
    const std::string token = Handshake();
    EXPECT_EQ(token.size(), 32u);
    EXPECT_NE(token, Handshake());
    EXPECT_EQ(Submit(EncodeLine(Record("Ann", "10", token))), 200);
    EXPECT_EQ(Submit(EncodeLine(Record("Ann", "99999", token))), 403);
    EXPECT_EQ(server_->Store().All().size(), 1u);
}

TEST_F(ScoreServerTest, RefusedSubmissionsStoreNothing) {
    const struct {
        const char* what;
        std::function<std::string(const std::string& token)> inf;
    } cases[] = {
        {"wrong key", [](auto& t) { return EncodeLine(Record("Ann", "10", t, "Q")); }},
        {"unknown token", [](auto&) { return EncodeLine(Record("Ann", "10", "0123456789abcdef0123456789abcdef")); }},
        {"no token", [](auto&) { return EncodeLine(Record("Ann", "10", "")); }},
        {"negative score", [](auto& t) { return EncodeLine(Record("Ann", "-5", t)); }},
        {"score not a number", [](auto& t) { return EncodeLine(Record("Ann", "12a", t)); }},
        {"empty score", [](auto& t) { return EncodeLine(Record("Ann", "", t)); }},
        {"score above the cap", [](auto& t) { return EncodeLine(Record("Ann", "10000001", t)); }},
        {"score beyond 64 bits", [](auto& t) { return EncodeLine(Record("Ann", "99999999999999999999", t)); }},
        {"forged extra field",
         [](auto& t) { return EncodeLine(Filled("type=0|name=A|score=1|key=Z|p=" + t + "|add=|z=|score=9")); }},
        {"fields out of order",
         [](auto& t) { return EncodeLine(Filled("type=0|score=1|name=A|key=Z|p=" + t + "|add=|z=")); }},
        {"other record type", [](auto& t) { return EncodeLine(Filled("type=1|name=A|score=1|key=Z|p=" + t + "|add=|z=")); }},
        {"no fill to a multiple of 5",
         [](auto& t) { return EncodeLine("type=0|name=Anna|score=1234|key=Z|p=" + t + "|add=|z="); }},
        {"control character in name", [](auto& t) { return EncodeLine(Record("A\x01n", "10", t)); }},
        {"invalid UTF-8 in text", [](auto& t) { return EncodeLine(Record("Ann", "10", t, "Z", "\xff\xfe")); }},
        {"name too long", [](auto& t) { return EncodeLine(Record(std::string(65, 'a'), "10", t)); }},
        {"letters outside the alphabet", [](auto&) { return std::string("hello-world"); }},
        {"empty", [](auto&) { return std::string(); }},
        {"plain text", [](auto&) { return std::string("type=0"); }},
        {"oversized", [](auto& t) { return EncodeLine(Record(std::string(700, 'a'), "10", t)); }},
        {"beyond the URI limit", [](auto&) { return std::string(20000, 'Q'); }},
    };
    for (const auto& c : cases) {
        const int status = Submit(c.inf(Handshake()));
        EXPECT_GE(status, 400) << c.what;
    }
    EXPECT_TRUE(server_->Store().All().empty());
}

TEST_F(ScoreServerTest, SurvivesGarbageRequests) {
    const std::string requests[] = {
        std::string("\x00\x01\x02garbage\r\n\r\n", 15),
        "GET /" + std::string(100000, 'A') + " HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999\r\n\r\nabc",
        "GET / HTTP/1.1\r\nHost: x\r\nX: " + std::string(100000, 'h') + "\r\n\r\n",
        "GET /cgi/version.pl?hs&prg=Zorbeline&inf=%ff%00%zz HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /cgi/version.pl?version HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /cgi/version.pl?prg=Zorbeline HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /nowhere HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /cgi/version.pl?vers",
    };
    for (const auto& request : requests) {
        const std::string status = RawExchange(port_, request);
        EXPECT_EQ(status.find("HTTP/1.1 200"), std::string::npos) << request.substr(0, 60) << " -> " << status;
    }
    EXPECT_EQ(Submit(EncodeLine(Record("Ann", "10", Handshake()))), 200);
    EXPECT_EQ(server_->Store().All().size(), 1u);
}

TEST_F(ScoreServerTest, BurstOfSubmissionsIsStoredExactlyOnce) {
    constexpr int kThreads = 4, kEach = 250;
    std::atomic<int> accepted{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", port_);
            client.set_connection_timeout(5s);
            client.set_read_timeout(5s);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            for (int i = 0; i < kEach; ++i) {
                auto handshake = client.Get("/cgi/version.pl?version&prg=Zorbeline");
                if (!handshake) continue;
                const std::string name = "p" + std::to_string(t * kEach + i);
                auto reply = client.Get("/cgi/version.pl?hs&prg=Zorbeline&inf=" +
                                        EncodeLine(Record(name, std::to_string(i), HandshakeToken(handshake->body))));
                if (reply && reply->status == 200) ++accepted;
            }
        });
    }
    for (auto& sender : senders) sender.join();

    EXPECT_EQ(accepted, kThreads * kEach);
    const auto stored = server_->Store().All();
    std::set<std::string> names;
    for (const auto& s : stored) names.insert(s.name);
    EXPECT_EQ(stored.size(), static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(names.size(), static_cast<size_t>(kThreads * kEach));
}

TEST(TokenBook, TokensExpireAndTheBookStaysBounded) {
    TokenBook book(300s, 3);
    const auto t0 = TokenBook::Clock::now();
    const std::string late = book.Issue(t0);
    EXPECT_FALSE(book.Redeem(late, t0 + 301s));

    const std::string a = book.Issue(t0), b = book.Issue(t0 + 1s), c = book.Issue(t0 + 2s);
    const std::string d = book.Issue(t0 + 3s);  // the book is full: the oldest goes
    EXPECT_FALSE(book.Redeem(a, t0 + 4s));
    for (const auto& token : {b, c, d}) EXPECT_TRUE(book.Redeem(token, t0 + 299s));
    EXPECT_FALSE(book.Redeem(d, t0 + 299s));
}

}  // namespace
}  // namespace zb::server
