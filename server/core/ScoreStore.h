#pragma once
// Where the server keeps scores and the tokens it has handed out. Everything lives in the
// database, so several server processes can share one store. Safe to use from several
// threads; every method throws std::runtime_error, naming the cause, when the database fails.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zb::server {

struct StoredScore {
    std::string name;
    int64_t score = 0;
    std::string addText;
    int64_t receivedAt = 0;  // seconds since 1970, UTC
};

struct PendingToken {
    std::string token;
    std::string client;     // the address that asked for it
    int64_t expiresAt = 0;  // seconds since 1970, UTC
};

class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    virtual void AddScore(const StoredScore& score) = 0;
    // Each name's best score, best first; equal scores in the order they arrived.
    virtual std::vector<StoredScore> Leaders(int limit) = 0;
    // Everything received, in the order it arrived.
    virtual std::vector<StoredScore> All() = 0;

    // Keeps the token until it expires. Of one client's tokens the newest `keepPerClient`
    // stay, so a client that floods the server only ever pushes out its own.
    virtual void AddToken(const PendingToken& token, int keepPerClient) = 0;
    // True once for a token kept and not expired at `now`; the token is spent either way.
    virtual bool RedeemToken(const std::string& token, int64_t now) = 0;
    // Forgets every token expired at `now`.
    virtual void DropExpiredTokens(int64_t now) = 0;
};

// `connection` is a PostgreSQL connection URI ("postgresql://…", "postgres://…") or the
// path of an SQLite database file, created when missing. Throws when it cannot be opened.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& connection);
bool IsPostgresConnection(std::string_view connection);

}  // namespace zb::server
