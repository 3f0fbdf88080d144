#include "online/SendScore.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "LoopbackScoreServer.h"
#include "online/CurlHttpClient.h"
#include "online/SendingNotice.h"
#include "platform/NullPlatform.h"
#include "shell/Codec.h"
#include "shell/Game.h"
#include "support/NoPictures.h"

namespace zb {
namespace {

using namespace std::chrono_literals;

// A socket on a free 127.0.0.1 port: bound only (connections are refused) or listening
// without ever accepting (connections hang until the client gives up).
class LoopbackSocket {
public:
    explicit LoopbackSocket(bool listening) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            (listening && listen(fd_, 4) != 0) ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no loopback socket";
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackSocket() { close(fd_); }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_;
    int port_ = 0;
};

std::string RecordField(const std::string& record, const std::string& key) {
    const size_t start = record.find("|" + key + "=");
    if (start == std::string::npos) return "<missing>";
    const size_t value = start + key.size() + 2;
    return record.substr(value, record.find('|', value) - value);
}

class SendScoreTest : public ::testing::Test {
protected:
    SendScoreTest() {
        settings.scoreServer = server.Base();
        settings.connectTimeout = 500ms;
        settings.totalTimeout = 1000ms;
        game.PlayerName = "Ann";
        game.Score = 1234;
    }

    void Send() {
        CurlHttpClient http(settings.connectTimeout, settings.totalTimeout);
        SendScore(game, settings, http);
    }

    test::LoopbackScoreServer server;
    OnlineSettings settings;
    NullCanvas canvas;
    RecordingAudio audio;
    HeadlessWindow window;
    test::NoPictures pictures;
    Game game{Platform{canvas, audio, window, pictures, ".", "."}};
};

TEST_F(SendScoreTest, TokenIsTheFifthFieldOfTheHandshakeReply) {
    const struct {
        std::string reply, token;
    } cases[] = {
        {"OK", ""},
        {"OK|1|2|3|T|x", "T"},
        {"OK|1|2|3|T", "T"},
        {"OK|1|2|3", ""},
        {"OK|1|2|3||x", ""},
        {"OKAY|a|b|c|tok|", "tok"},
    };
    for (const auto& c : cases) {
        server.AnswerHandshake(c.reply);
        Send();
        const auto received = server.Submissions();
        ASSERT_FALSE(received.empty()) << c.reply;
        EXPECT_EQ(RecordField(received.back().record, "p"), c.token) << c.reply;
    }
    EXPECT_EQ(server.Submissions().size(), std::size(cases));
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(SendScoreTest, RecordIsFilledToAMultipleOfFiveAndDecodesBackExactly) {
    const struct {
        std::string name;
        int score;
        std::string addText, record;
    } cases[] = {
        {"Annie", 1234, "", "type=0|name=Annie|score=1234|key=Z|p=T0KEN|add=|z="},
        {"Bo", 0, "", "type=0|name=Bo|score=0|key=Z|p=T0KEN|add=|z=0"},
        {"Ann", 1234, "", "type=0|name=Ann|score=1234|key=Z|p=T0KEN|add=|z=00"},
        {"Zoe", 7, "hi", "type=0|name=Zoe|score=7|key=Z|p=T0KEN|add=hi|z=000"},
        {"Annika", 1234, "", "type=0|name=Annika|score=1234|key=Z|p=T0KEN|add=|z=0000"},
    };
    for (const auto& c : cases) {
        game.PlayerName = c.name;
        game.Score = c.score;
        game.AddText = c.addText;
        Send();
        const auto sent = server.Submissions().back();
        EXPECT_EQ(sent.record, c.record);
        EXPECT_EQ(sent.inf, EncodeLine(c.record));
        EXPECT_EQ(sent.inf.find_first_not_of(CodeAlphabet), std::string::npos) << sent.inf;
    }
}

TEST_F(SendScoreTest, SeparatorsInNameAndTextCannotForgeFields) {
    game.PlayerName = "Eve|score=99";
    game.AddText = "a=b|key=Q";
    Send();
    const auto received = server.Submissions();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].record, "type=0|name=Evescore99|score=1234|key=Z|p=T0KEN|add=abkeyQ|z=0000");
    EXPECT_EQ(game.PlayerName, "Eve|score=99");
    EXPECT_EQ(game.AddText, "a=b|key=Q");
}

TEST_F(SendScoreTest, SendsTheGamesHeadersKeepsCookiesAndIgnoresProxies) {
    server.SetCookieOnHandshake("visit=42");
    LoopbackSocket deadProxy(false);
    setenv("http_proxy", deadProxy.Base().c_str(), 1);
    setenv("HTTP_PROXY", deadProxy.Base().c_str(), 1);
    Send();
    unsetenv("http_proxy");
    unsetenv("HTTP_PROXY");

    const httplib::Headers handshake = server.HandshakeHeaders();
    const auto header = [&](const std::string& name) {
        const auto it = handshake.find(name);
        return it == handshake.end() ? std::string("<missing>") : it->second;
    };
    EXPECT_EQ(header("Accept"), "text/html, */*");
    EXPECT_EQ(header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(header("Content-Type"), "text/html");
    const auto received = server.Submissions();
    ASSERT_EQ(received.size(), 1u);
    const auto cookie = received[0].headers.find("Cookie");
    ASSERT_NE(cookie, received[0].headers.end());
    EXPECT_EQ(cookie->second, "visit=42");
}

TEST_F(SendScoreTest, FailedHandshakeShowsTheMessageWithinTheTimeoutAndSubmitsNothing) {
    LoopbackSocket refusing(false), silent(true);
    const struct {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"port refused", [&] { settings.scoreServer = refusing.Base(); }},
        {"server never answers", [&] { settings.scoreServer = silent.Base(); }},
        {"error status", [&] { server.AnswerHandshake("OK|1|2|3|T|", 500); }},
        {"lower-case Ok", [&] { server.AnswerHandshake("Ok|1|2|3|T|"); }},
        {"not OK", [&] { server.AnswerHandshake("ERROR|busy"); }},
        {"empty reply", [&] { server.AnswerHandshake(""); }},
    };
    for (const auto& c : cases) {
        settings.scoreServer = server.Base();
        window.messages.clear();
        c.arrange();
        const auto start = std::chrono::steady_clock::now();
        Send();
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(window.messages, std::vector<std::string>{"Can't connect to server!"}) << c.what;
        EXPECT_LT(waited, settings.totalTimeout + 2s) << c.what;
    }
    EXPECT_TRUE(server.Submissions().empty());
}

TEST_F(SendScoreTest, FailedSubmissionGoesUnmentioned) {
    server.AnswerSubmission(500);
    Send();
    EXPECT_EQ(server.Submissions().size(), 1u);
    EXPECT_TRUE(window.messages.empty());
}

// Notes what the screen showed when the first request went out.
class ScreenAtRequest : public HttpClient {
public:
    explicit ScreenAtRequest(NullCanvas& canvas) : canvas_(canvas) {}
    HttpReply Get(const std::string&) override {
        if (framesAtFirstRequest < 0) {
            framesAtFirstRequest = canvas_.framesPresented;
            textsAtFirstRequest = canvas_.texts;
        }
        return {};
    }
    int framesAtFirstRequest = -1;
    std::vector<std::string> textsAtFirstRequest;

private:
    NullCanvas& canvas_;
};

TEST_F(SendScoreTest, NoticeIsOnScreenBeforeTheExchangeBlocks) {
    ScreenAtRequest http(canvas);
    SendScore(game, settings, http);
    EXPECT_EQ(http.framesAtFirstRequest, 1);
    EXPECT_EQ(http.textsAtFirstRequest, std::vector<std::string>{kSendingNoticeText});
    EXPECT_EQ(window.messages, std::vector<std::string>{"Can't connect to server!"});
}

}  // namespace
}  // namespace zb
