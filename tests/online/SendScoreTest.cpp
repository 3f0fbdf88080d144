/*
 * Tests the score client against the loopback server and sockets. It covers the token taken from
 * the handshake reply, the fields, padding and encoding of the record, the headers, cookie and
 * proxy handling, failures and time-outs, and that the game keeps presenting frames and ignores
 * clicks while an exchange runs. Each exchange is started through the game's ScoreSender and then
 * driven by calling its Frame once a frame until it reports the end, as the frame loop does. The
 * fixture uses short time-outs, so even the failing cases finish in about a second.
 */
#include "online/SendScore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "LoopbackScoreServer.h"
#include "LoopbackSocket.h"
#include "online/SendingNotice.h"
#include "platform/NullPlatform.h"
#include "shell/Codec.h"
#include "shell/Game.h"
#include "platform/Keys.h"
#include "actors/TRunningString.h"
#include "menus/MenuBackground.h"
#include "race/RaceFixture.h"
#include "race/ResultsScreen.h"
#include "support/HeadlessGame.h"
#include "support/NoPictures.h"

namespace zb {
namespace {

using namespace std::chrono_literals;

// Starts an exchange with the game's own sending, pointed at the server and time-outs of
// `settings` (while an exchange runs, the running one is asked again).
bool StartSending(Game& game, const OnlineSettings& settings) {
    // Because a busy sender is kept, the second StartSending in the notice test goes to the
    // running exchange and returns false instead of starting another.
    if (!game.scoreSending || !game.scoreSending->Busy()) game.scoreSending = std::make_unique<ScoreSender>(settings);
    return game.scoreSending->Send(game);
}

// Finds "|key=" and returns the text up to the next | or to the end. For key "score" in
// "type=0|name=Ann|score=1234|key=Z", value starts 7 past the bar and yields "1234". A key at the
// very start of the record has no bar before it and reads as missing.
std::string RecordField(const std::string& record, const std::string& key) {
    const size_t start = record.find("|" + key + "=");
    if (start == std::string::npos) return "<missing>";
    const size_t value = start + key.size() + 2;
    return record.substr(value, record.find('|', value) - value);
}

class SendScoreTest : public ::testing::Test {
protected:
    // Short time-outs keep the refused and silent cases quick; the name Ann and score 1234 are the
    // defaults the record tests change.
    SendScoreTest() {
        settings.scoreServer = server.Base();
        settings.connectTimeout = 500ms;
        settings.totalTimeout = 1000ms;
        game.PlayerName = "Ann";
        game.Score = 1234;
    }

    // Starts an exchange and runs the frame loop's part of it until the exchange has ended,
    // a frame every few milliseconds; returns the frames the notice took.
    int Send() {
        EXPECT_TRUE(StartSending(game, settings));
        return FinishSending();
    }
    int FinishSending() {
        // The deadline is twice the total time-out plus 5 s, so a hung exchange fails the Busy
        // check below instead of hanging the run.
        const auto giveUp = std::chrono::steady_clock::now() + settings.totalTimeout * 2 + 5s;
        int frames = 0;
        // Frame reports true while the notice is still up, and only those frames are counted.
        while (game.scoreSending->Frame(game) && std::chrono::steady_clock::now() < giveUp) {
            ++frames;
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_FALSE(game.scoreSending->Busy()) << "the exchange never ended";
        return frames;
    }

    test::LoopbackScoreServer server;
    OnlineSettings settings;
    NullCanvas canvas;
    RecordingAudio audio;
    HeadlessWindow window;
    test::NoPictures pictures;
    // The game runs on a null canvas, recording audio, a headless window and no pictures, with the
    // current folder for both paths.
    Game game{Platform{canvas, audio, window, pictures, ".", "."}};
};

// The token is the fifth |-field, and a missing or empty fifth field gives an empty p=. For
// "OK|1|2|3|T|x" the fields are OK, 1, 2, 3, T, so p=T. A bare "OK" is still accepted and
// submitted, and so is a first field of OKAY.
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
    // Each case submitted exactly once, and none raised a message.
    EXPECT_EQ(server.Submissions().size(), std::size(cases));
    EXPECT_TRUE(window.messages.empty());
}

// The z= field gets zeros until the record length is a multiple of 5. The Annie record is already
// 50 characters, so z= stays empty. The Ann record is 48, so it gets "00" to reach 50; Bo's is 44
// and gets one zero.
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
        // The encoded line uses only characters of CodeAlphabet.
        EXPECT_EQ(sent.inf.find_first_not_of(CodeAlphabet), std::string::npos) << sent.inf;
    }
}

// In the record, | and = are removed from the name and the added text: "Eve|score=99" becomes
// "Evescore99". The game's own strings are left as they were.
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

// The proxy variables point at a bound-only socket that refuses connections, so a submission that
// arrives shows the client went straight to the server. The variables are process-wide and are
// unset before any assertion can end the test.
TEST_F(SendScoreTest, SendsTheGamesHeadersKeepsCookiesAndIgnoresProxies) {
    server.SetCookieOnHandshake("visit=42");
    test::LoopbackSocket deadProxy(false);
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

// Each case must show exactly one "Can't connect" message within the total time-out plus 2 s of
// slack. Across all six cases, nothing may be submitted.
TEST_F(SendScoreTest, FailedHandshakeShowsTheMessageWithinTheTimeoutAndSubmitsNothing) {
    test::LoopbackSocket refusing(false), silent(true);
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
        // The base is reset first because the two socket cases replace it and the later cases rely
        // on the server.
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
    // A 500 on the submission still records the request but raises no message.
    server.AnswerSubmission(500);
    Send();
    EXPECT_EQ(server.Submissions().size(), 1u);
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(SendScoreTest, TheGameKeepsDrawingTheNoticeWhileTheServerTakesItsTime) {
    // With a 600 ms handshake delay the exchange spans many frames, and every counted frame must
    // be presented and show the notice text exactly once.
    server.DelayHandshake(600ms);
    ASSERT_TRUE(StartSending(game, settings));
    EXPECT_FALSE(StartSending(game, settings))
        << "a second send cannot start while one runs";
    const auto start = std::chrono::steady_clock::now();
    const int frames = FinishSending();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 600ms);
    // A frame every 5 ms for 0.6 s: far more than a frozen game's one.
    EXPECT_GT(frames, 30);
    EXPECT_EQ(canvas.framesPresented, frames);
    EXPECT_EQ(std::count(canvas.texts.begin(), canvas.texts.end(), std::string(kSendingNoticeText)), frames);
    // The refused second start made no second handshake.
    EXPECT_EQ(server.Handshakes(), 1);
    EXPECT_EQ(server.Submissions().size(), 1u);
    EXPECT_TRUE(window.messages.empty());
}

// Changes to the name and score after the start do not reach the record, because the values were
// taken when the exchange began.
TEST_F(SendScoreTest, TheExchangeWorksOnCopiesOfTheValuesItSends) {
    server.DelayHandshake(300ms);
    ASSERT_TRUE(StartSending(game, settings));
    game.PlayerName = "Changed";
    game.Score = 1;
    FinishSending();
    const auto received = server.Submissions();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(RecordField(received[0].record, "name"), "Ann");
    EXPECT_EQ(RecordField(received[0].record, "score"), "1234");
}

// Runs the full game to the main menu, starts a delayed exchange, and clicks Start every frame
// while it runs. The frames keep being presented, but the page neither reacts nor scrolls.
TEST(ScoreSendingInTheGame, ThePageWaitsUnderTheNoticeAndTakesNoClicks) {
    test::LoopbackScoreServer server;
    server.DelayHandshake(400ms);
    OnlineSettings settings;
    settings.scoreServer = server.Base();
    test::HeadlessGame h;
    h.Start();
    h.runner.Step(550);  // the intro
    h.runner.TypeText("Ann");
    h.runner.PressKey(vk::Return);
    h.runner.Step(30);
    ASSERT_EQ(h.game.GameState, gsMainMenu);
    const GuiButton* startGame = h.Page().Button[0];
    ASSERT_NE(startGame, nullptr);

    ASSERT_TRUE(StartSending(h.game, settings));
    ASSERT_NE(h.Background()->RunningString, nullptr);
    const std::string scrolled = h.Background()->RunningString->Text;  // moves one letter a frame
    const int presented = h.canvas.framesPresented;
    int frames = 0;
    for (; h.game.scoreSending->Busy() && frames < 2000; ++frames) {
        h.runner.Click(static_cast<int>(startGame->X) + 2, static_cast<int>(startGame->Y) + 2);
        h.runner.Step(1);
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_GT(frames, 20);
    EXPECT_EQ(h.canvas.framesPresented - presented, frames);
    const std::string now = h.Background()->RunningString->Text;
    // The running string may have moved by at most one letter, the frame after the exchange ended:
    // "ABC" may become "BCA" but nothing further.
    EXPECT_TRUE(now == scrolled || now == scrolled.substr(1) + scrolled.front())
        << "only the frame after the exchange is the page's";
    h.runner.Step(1);
    EXPECT_EQ(h.game.GameState, gsMainMenu) << "no click reached the page";
    EXPECT_EQ(server.Submissions().size(), 1u);
    EXPECT_TRUE(h.window.messages.empty());
}

// "Yes" to sending after a race: the notice stands on the track choice as the page draws it,
// on the menu backdrop (a picture the pages draw, not a sprite), not on black.
class ScoreSendingAfterARace : public test::RaceFixture {};

// The two clicks lead from the results to the track choice with the sender already busy. The next
// frame must draw the notice over the mainback picture and the page's scr_choose, which shows the
// page is drawn under it.
TEST_F(ScoreSendingAfterARace, TheNoticeStandsOnTheMenuBackdrop) {
    test::LoopbackScoreServer server;
    server.DelayHandshake(300ms);
    OnlineSettings settings;
    settings.scoreServer = server.Base();
    game.scoreSending = std::make_unique<ScoreSender>(settings);
    OpenResults(0, 1, {0, 30, 0});
    auto& results = test::ScreenOf<ResultsScreen>(game);
    while (game.GameState == gsRaceOver && !results.Button1->Visible) Step();
    ClickButton(results.Button1);
    ClickButton(results.Button3);
    ASSERT_EQ(game.GameState, gsChooseTrack);
    ASSERT_TRUE(game.scoreSending->Busy());
    Step();
    ASSERT_TRUE(canvas.Shows(kSendingNoticeText));
    ASSERT_FALSE(canvas.pictures.empty());
    EXPECT_EQ(canvas.pictures.front().picture, "mainback");
    EXPECT_NE(canvas.Find("scr_choose"), nullptr) << "the page under the notice";
    for (int i = 0; i < 2000 && game.scoreSending->Busy(); ++i) {
        Step();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(server.Submissions().size(), 1u);
}

// A silent socket with the game's default time-outs keeps the exchange waiting. Asking to close
// must end the frame loop at once (Step returns 0), and tearing down the game must finish in under
// a quarter of the total time-out.
TEST(ScoreSendingInTheGame, ClosingTheWindowMidSendQuitsLongBeforeTheServerWouldTimeOut) {
    test::LoopbackSocket silent(true);  // takes the request and never answers
    OnlineSettings settings;      // the game's own time-outs
    settings.scoreServer = silent.Base();
    // The game lives on the heap so that h.reset() can destroy it inside the measured time.
    auto h = std::make_unique<test::HeadlessGame>();
    h->Start();
    ASSERT_TRUE(StartSending(h->game, settings));
    h->runner.Step(20);
    ASSERT_TRUE(h->game.scoreSending->Busy());

    const auto start = std::chrono::steady_clock::now();
    h->runner.CloseRequested();
    EXPECT_EQ(h->runner.Step(1), 0);
    FormDestroy(h->game);
    h.reset();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, settings.totalTimeout / 4)
        << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() << " ms";
}

}  // namespace
}  // namespace zb
