#pragma once
// What the score server's tests share: the two database back-ends, a server running on
// 127.0.0.1 in the test process, and raw connections from other loopback addresses (all of
// 127.0.0.0/8 reaches this machine), which the server counts as other clients.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "core/ScoreServer.h"

namespace zb::server::testing {

struct Backend {
    const char* name;
    // The connection setting for a fresh, empty store, or empty when the back-end is missing.
    std::string (*connection)(const std::filesystem::path& dir);
    // Runs statements on the store's database beside the server.
    void (*execute)(const std::string& connection, const std::string& sql);
    // Statements that fill the scores with `rows` distinct names in one transaction.
    std::string (*fill)(int rows);
    const char* missing;  // why a test is skipped when `connection` is empty
};

// Test names show the back-end's name.
inline void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

extern const Backend kSqlite;
extern const Backend kPostgres;

// The record the game sends, filled with "0" to a multiple of 5.
std::string Record(std::string_view name, std::string_view score, std::string_view token, std::string_view key = "Z",
                   std::string_view addText = "");
std::string Filled(std::string record);

// A connection to 127.0.0.1:port from the given loopback address, or -1.
int ConnectFrom(const char* source, int port);
// Sends raw bytes and returns the first line of the reply (empty when none within 2 s).
std::string RawExchange(int port, const std::string& bytes, const char* source = "127.0.0.1");

class ServerTest : public ::testing::TestWithParam<Backend> {
protected:
    ServerTest();
    ~ServerTest() override;
    void SetUp() override;

    void Start();
    void StopServer();
    void Restart();  // with the options as they are now

    httplib::Client Client() const;
    std::string Handshake();
    int Submit(const std::string& encoded);
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Sql(const std::string& sql) const { GetParam().execute(options_.database, sql); }

    std::filesystem::path dir_;
    ServerOptions options_;
    std::unique_ptr<ScoreServer> server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace zb::server::testing
