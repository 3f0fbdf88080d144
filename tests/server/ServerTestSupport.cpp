/*
 * Gives the score server tests their shared fixtures: two back-ends, each of which names a fresh
 * store, runs SQL on it directly and builds a bulk fill script, plus helpers that build game
 * records and talk raw TCP from a chosen loopback address. The constructor of ServerTest makes a
 * per-test folder and sets options to port 0 with rate limits off. SetUp skips the test when the
 * back-end gives no connection and otherwise calls Start, which binds the server and runs it on
 * its own thread. StopServer stops it, joins the thread and drops it, and the destructor does that
 * and then deletes the folder. Handshake and Submit reach the bound port through a new httplib
 * client on each call.
 */
#include "server/ServerTestSupport.h"

#include <arpa/inet.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "online/SendScore.h"

namespace zb::server::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The 5 s busy timeout lets these statements wait for a lock held by the running server instead of
// failing at once with SQLITE_BUSY.
void SqliteExecute(const std::string& connection, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(connection.c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // A failed statement fails the test with SQLite's message and the SQL but does not stop it, so
    // the error buffer is still freed and the handle still closed.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

void PostgresExecute(const std::string& connection, const std::string& sql) {
    PGconn* db = PQconnectdb(connection.c_str());
    ASSERT_EQ(PQstatus(db), CONNECTION_OK) << PQerrorMessage(db);
    // PQexec runs the whole string, so several statements can be passed at once; the SET in front
    // keeps notices such as those from DROP ... IF EXISTS out of the test output.
    PGresult* result = PQexec(db, ("SET client_min_messages = warning;" + sql).c_str());
    EXPECT_TRUE(PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK)
        << PQerrorMessage(db) << "\n" << sql;
    PQclear(result);
    PQfinish(db);
}

// The PostgreSQL tests run inside a throw-away cluster (tests/CMakeLists.txt), which names
// itself in this variable.
std::string PostgresConnection(const fs::path&) {
    // Without the variable the empty string makes SetUp skip the test with the back-end's missing
    // text.
    const char* uri = std::getenv("ZB_TEST_POSTGRES");
    if (!uri) return {};
    // One cluster serves every test, so the tables are dropped each time to give each test an
    // empty store.
    PostgresExecute(uri, "DROP TABLE IF EXISTS scores, best, tokens");
    return uri;
}

// Each filled name's one score is its best. The ranking index is built once after the rows
// rather than row by row, and names go in in order: the fill takes a fraction of the time.
constexpr const char* kDropRankIndex = "DROP INDEX best_by_rank;";
// Copies every filled row into best in name order, then builds again the rank index that the fill
// dropped before inserting.
constexpr const char* kBestOfFill =
    "INSERT INTO best SELECT name, score, add_text, received_at, id FROM scores ORDER BY name;"
    "CREATE INDEX best_by_rank ON best (score DESC, score_id);";

}  // namespace

// The SQLite store is a file in the test's own folder, so it starts empty for each test; its
// missing text is empty because the connection is never empty. In the fill, rows=3 gives ids 1 to
// 3, names p1 to p3 and scores 7919, 15838 and 23757; the modulo keeps scores below 1000000, and
// the multiplier makes score order differ from name order.
const Backend kSqlite{
    "SQLite", [](const fs::path& dir) { return (dir / "scores.db").string(); }, SqliteExecute,
    [](int rows) {
        // Without waiting for the disk: a fixture, not data to keep.
        return "PRAGMA synchronous=OFF; PRAGMA cache_size=-300000; BEGIN;" + std::string(kDropRankIndex) +
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
               ") INSERT INTO scores (id, name, score, add_text, received_at)"
               " SELECT i, 'p' || i, (i * 7919) % 1000000, '', 1700000000 FROM n;" +
               kBestOfFill + "COMMIT;";
    },
    ""};

// Ids come from the table here. The cast to bigint matters because 1000000 * 7919 is about 7.9e9,
// past the 32-bit integer range. ANALYZE after the commit gives the planner statistics for the new
// rows.
const Backend kPostgres{
    "PostgreSQL", PostgresConnection, PostgresExecute,
    [](int rows) {
        return "BEGIN;" + std::string(kDropRankIndex) + "INSERT INTO scores (name, score, add_text, received_at)"
               " SELECT 'p' || i, (i::bigint * 7919) % 1000000, '', 1700000000 FROM generate_series(1, " +
               std::to_string(rows) + ") i;" + kBestOfFill + "COMMIT; ANALYZE;";
    },
    "PostgreSQL is not installed here: tools/install-deps installs postgresql and postgresql-common, "
    "and the test ScoreServerOnPostgres runs these tests in a throw-away cluster"};

// Appends '0' up to the next multiple of 5: a length of 12 gets (5 - 2) % 5 = 3 zeros and becomes
// 15, while a length of 10 gets (5 - 0) % 5 = 0 zeros and stays unchanged.
std::string Filled(std::string record) {
    record.append((5 - record.size() % 5) % 5, '0');
    return record;
}

// The record ends with "z=", so any padding zeros become the value of z and leave the earlier
// fields intact.
std::string Record(std::string_view name, std::string_view score, std::string_view token, std::string_view key,
                   std::string_view addText) {
    return Filled("type=0|name=" + std::string(name) + "|score=" + std::string(score) + "|key=" + std::string(key) +
                  "|p=" + std::string(token) + "|add=" + std::string(addText) + "|z=");
}

// Binding the local side to the given 127.0.0.x before connecting makes the server see that
// address as the client; port 0 in local lets the kernel pick the source port.
int ConnectFrom(const char* source, int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, source, &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The 2 s receive timeout bounds every later recv on this socket, including the one in
    // RawExchange.
    timeval timeout{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Half-closing the write side after sending tells the server the request is complete. A single
// recv of up to 256 bytes is taken, and the result is cut at the first CRLF, e.g. "HTTP/1.1 200
// OK". When there is no CRLF, find gives npos and the whole reply is kept.
std::string RawExchange(int port, const std::string& bytes, const char* source) {
    const int fd = ConnectFrom(source, port);
    if (fd < 0) return {};
    send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    shutdown(fd, SHUT_WR);
    std::string reply;
    char buffer[256];
    const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got > 0) reply.assign(buffer, static_cast<size_t>(got));
    close(fd);
    return reply.substr(0, reply.find("\r\n"));
}

namespace {

// A folder of its own for each test, named after it.
fs::path TestFolder() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parametrised test names contain '/', which would otherwise make a nested path.
    std::replace(name.begin(), name.end(), '/', '-');
    // The process id keeps two test processes that run the same test from sharing a folder.
    return fs::temp_directory_path() / ("zb-server-" + std::to_string(getpid()) + "-" + name);
}

}  // namespace

// Port 0 lets the kernel pick a free port, which Bind returns. The back-end's connection comes out
// empty when that back-end is missing.
ServerTest::ServerTest() : dir_(TestFolder()) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    options_.listener.port = 0;
    options_.database = GetParam().connection(dir_);
    // Most tests send more than a player would; the rate limits have tests of their own.
    options_.handshakesPerMinute = 0;
    options_.submissionsPerMinute = 0;
}

void ServerTest::SetUp() {
    // After a skip the server is never built, and the destructor's StopServer returns early
    // because server_ is null.
    if (options_.database.empty()) GTEST_SKIP() << GetParam().missing;
    Start();
}

// A new ScoreServer is built from options_, so options a test has changed take effect.
void ServerTest::Restart() {
    StopServer();
    Start();
}

// The server is stopped before the folder is removed, so the SQLite file is no longer in use when
// it is deleted.
ServerTest::~ServerTest() {
    StopServer();
    fs::remove_all(dir_);
}

// Bind comes before the thread so port_ is known when Start returns. Start must follow
// construction or StopServer, because assigning to a thread_ that is still joinable calls
// std::terminate.
void ServerTest::Start() {
    server_ = std::make_unique<ScoreServer>(options_);
    port_ = server_->Bind();
    thread_ = std::thread([this] { server_->Run(); });
}

// Resetting server_ makes a second call a no-op, which the destructor relies on after Restart or a
// test's own StopServer.
void ServerTest::StopServer() {
    if (!server_) return;
    server_->Stop();
    thread_.join();
    server_.reset();
}

// A new client is built on each call; the 5 s timeouts bound every request so a stuck server fails
// the test instead of hanging it.
httplib::Client ServerTest::Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5s);
    client.set_read_timeout(5s);
    client.set_tcp_nodelay(true);
    return client;
}

std::string ServerTest::Handshake() {
    auto reply = Client().Get("/cgi/version.pl?version&prg=Zorbeline");
    // The token is still returned after a failed expectation whenever any reply came, and it is
    // empty only when there was no reply.
    EXPECT_TRUE(reply && reply->status == 200 && HandshakeAccepted(reply->body));
    return reply ? HandshakeToken(reply->body) : std::string();
}

int ServerTest::Submit(const std::string& encoded) {
    auto reply = Client().Get("/cgi/version.pl?hs&prg=Zorbeline&inf=" + encoded);
    // -1 stands for no reply at all, as distinct from any HTTP status.
    return reply ? reply->status : -1;
}

}  // namespace zb::server::testing
