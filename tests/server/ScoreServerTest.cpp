// The score exchange as the game speaks it, on each database back-end.
#include <atomic>
#include <functional>
#include <set>

#include "online/CurlHttpClient.h"
#include "online/SendScore.h"
#include "server/ServerTestSupport.h"
#include "shell/Codec.h"

namespace zb::server::testing {
namespace {

using namespace std::chrono_literals;
using ScoreServerTest = ServerTest;

// A score sent through the game's real HTTP client must appear HTML-escaped on the leaderboard
// page but be stored exactly as sent.
TEST_P(ScoreServerTest, GameScoreReachesTheLeaderboardEscapedAndIsKept) {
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

    // The server is stopped before the database is opened directly, so the test reads the stored
    // state from disk.
    StopServer();
    const auto kept = OpenScoreStore(options_.database)->All();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].name, "<b>Ann</b> & co");
    EXPECT_EQ(kept[0].score, 4321);
    EXPECT_EQ(kept[0].addText, "it's \"fast\"");
}

// Ann sends three times and only her best, 700, is listed. Bob and Dee tie at 500. `Leaders(n)`
// returns at most n entries.
TEST_P(ScoreServerTest, LeaderboardShowsEachNamesBestScoreBestFirst) {
    for (const auto& [name, score] :
         {std::pair{"Ann", "300"}, {"Bob", "500"}, {"Ann", "700"}, {"Cy", "100"}, {"Dee", "500"}, {"Ann", "600"}})
        ASSERT_EQ(Submit(EncodeLine(Record(name, score, Handshake()))), 200);
    const auto leaders = server_->Store().Leaders(10);
    ASSERT_EQ(leaders.size(), 4u);
    const std::pair<std::string, int64_t> expected[] = {{"Ann", 700}, {"Bob", 500}, {"Dee", 500}, {"Cy", 100}};
    for (size_t i = 0; i < leaders.size(); ++i)
        EXPECT_EQ(std::pair(leaders[i].name, leaders[i].score), expected[i]) << "place " << i + 1;
    EXPECT_EQ(server_->Store().Leaders(2).size(), 2u);
}

// The best table is dropped and rows are written straight into scores. On start the leaderboard is
// rebuilt from those rows.
TEST_P(ScoreServerTest, LeaderboardOfADatabaseFromBeforeTheBestTableIsRebuilt) {
    StopServer();
    Sql("DROP TABLE best; INSERT INTO scores (name, score, add_text, received_at) VALUES"
        " ('Ann', 5, '', 1), ('Bob', 9, '', 2), ('Ann', 8, 'x', 3), ('Ann', 8, 'y', 4)");
    Start();
    const auto leaders = server_->Store().Leaders(10);
    ASSERT_EQ(leaders.size(), 2u);
    EXPECT_EQ(leaders[0].name, "Bob");
    EXPECT_EQ(leaders[1].name, "Ann");
    EXPECT_EQ(leaders[1].score, 8);
    // Ann has two rows at 8, and the one with add text "x" is the one kept.
    EXPECT_EQ(leaders[1].addText, "x");
}

// Each handshake gives a fresh 32-character token. Once a token is used, a second submission with
// it is refused with 403, and only the first score is kept.
TEST_P(ScoreServerTest, TokenIsSingleUse) {
    const std::string token = Handshake();
    EXPECT_EQ(token.size(), 32u);
    EXPECT_NE(token, Handshake());
    EXPECT_EQ(Submit(EncodeLine(Record("Ann", "10", token))), 200);
    EXPECT_EQ(Submit(EncodeLine(Record("Ann", "99999", token))), 403);
    EXPECT_EQ(server_->Store().All().size(), 1u);
}

// Each client keeps at most 16 tokens. The flooding client adds 100, so flood0 to flood83 are
// pushed out and flood84 to flood99 remain, while the other client's tokens stay.
TEST_P(ScoreServerTest, TokensExpireAndAFloodPushesOutOnlyTheFloodersOwn) {
    ScoreStore& store = server_->Store();
    constexpr int64_t kNow = 1'800'000'000;
    constexpr int kKeep = 16;
    store.AddToken({"player", "10.0.0.1", kNow + 300}, kKeep);
    store.AddToken({"late", "10.0.0.1", kNow + 300}, kKeep);
    store.AddToken({"old", "10.0.0.3", kNow - 1}, kKeep);
    for (int i = 0; i < 100; ++i) store.AddToken({"flood" + std::to_string(i), "10.0.0.2", kNow + 300}, kKeep);

    EXPECT_TRUE(store.RedeemToken("player", kNow));
    EXPECT_FALSE(store.RedeemToken("player", kNow)) << "spent";
    // A token whose expiry time equals the current time is already expired.
    EXPECT_FALSE(store.RedeemToken("late", kNow + 300)) << "expired";
    EXPECT_FALSE(store.RedeemToken("flood83", kNow)) << "pushed out by its own client's newer tokens";
    EXPECT_TRUE(store.RedeemToken("flood84", kNow));
    EXPECT_TRUE(store.RedeemToken("flood99", kNow));
    store.DropExpiredTokens(kNow);
    // Redeeming at kNow - 10 would still be before the token's expiry. Its failure shows the token
    // was removed and not merely judged expired.
    EXPECT_FALSE(store.RedeemToken("old", kNow - 10)) << "dropped once expired";
}

TEST_P(ScoreServerTest, SeveralServersShareOneStore) {
    // A second server runs on the same options and so the same database. It is stopped and joined
    // before the reply is checked, so nothing runs on after the test.
    ScoreServer other(options_);
    const int otherPort = other.Bind();
    std::thread serving([&] { other.Run(); });

    const std::string token = Handshake();
    httplib::Client client("127.0.0.1", otherPort);
    auto reply = client.Get("/cgi/version.pl?hs&prg=Zorbeline&inf=" + EncodeLine(Record("Ann", "42", token)));
    other.Stop();
    serving.join();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200) << "a token from one server is good at another";
    EXPECT_EQ(Submit(EncodeLine(Record("Ann", "43", token))), 403) << "and spent for both";
    ASSERT_EQ(server_->Store().Leaders(10).size(), 1u);
    EXPECT_EQ(server_->Store().Leaders(10)[0].score, 42);
}

// Each case gets a fresh token from its own handshake, so the refusal comes from the record
// itself. Every status must be 400 or above, and the store must end empty.
TEST_P(ScoreServerTest, RefusedSubmissionsStoreNothing) {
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
        {"beyond the request size limit", [](auto&) { return std::string(20000, 'Q'); }},
    };
    for (const auto& c : cases) {
        const int status = Submit(c.inf(Handshake()));
        EXPECT_GE(status, 400) << c.what;
    }
    EXPECT_TRUE(server_->Store().All().empty());
}

// Raw requests are sent one by one and none may get a 200. Afterwards the server must still answer
// a normal handshake and accept a valid score.
TEST_P(ScoreServerTest, SurvivesGarbageRequests) {
    const std::string requests[] = {
        std::string("\x00\x01\x02garbage\r\n\r\n", 15),
        "GET /" + std::string(100000, 'A') + " HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999\r\n\r\nabc",
        "GET / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
        "GET / HTTP/1.1\r\nHost: x\r\nX: " + std::string(100000, 'h') + "\r\n\r\n",
        "GET /cgi/version.pl?hs&prg=Zorbeline&inf=%ff%00%zz HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /cgi/version.pl?version HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /cgi/version.pl?prg=Zorbeline HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /nowhere HTTP/1.1\r\nHost: x\r\n\r\n",
        "POST / HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET / HTTP/2.0\r\nHost: x\r\n\r\n",
        "GET http://x/ HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET / HTTP/1.1\r\nno colon here\r\n\r\n",
        "GET /cgi/version.pl?vers",
    };
    for (const auto& request : requests) {
        const std::string status = RawExchange(port_, request);
        EXPECT_EQ(status.find("HTTP/1.1 200"), std::string::npos) << request.substr(0, 60) << " -> " << status;
    }
    // `RawExchange` returns only the status line, so the whole line can be compared.
    EXPECT_EQ(RawExchange(port_, "GET /cgi/version.pl?version&prg=Zorb%65line HTTP/1.0\r\n\r\n"), "HTTP/1.1 200 OK")
        << "an escaped letter in the query is the letter";
    EXPECT_EQ(Submit(EncodeLine(Record("Ann", "10", Handshake()))), 200);
    EXPECT_EQ(server_->Store().All().size(), 1u);
}

// 4 threads each make 250 handshakes and submissions under the names p0 to p999. All 1000 must be
// accepted and stored, with no name appearing twice.
TEST_P(ScoreServerTest, BurstOfSubmissionsIsStoredExactlyOnce) {
    constexpr int kThreads = 4, kEach = 250;
    std::atomic<int> accepted{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                auto handshake = Client().Get("/cgi/version.pl?version&prg=Zorbeline");
                // A failed handshake skips that submission, and the accepted count then falls
                // short of 1000.
                if (!handshake) continue;
                const std::string name = "p" + std::to_string(t * kEach + i);
                auto reply = Client().Get("/cgi/version.pl?hs&prg=Zorbeline&inf=" +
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

// Every test in the suite runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Sqlite, ScoreServerTest, ::testing::Values(kSqlite));
INSTANTIATE_TEST_SUITE_P(Postgres, ScoreServerTest, ::testing::Values(kPostgres));

}  // namespace
}  // namespace zb::server::testing
