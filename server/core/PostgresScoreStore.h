#pragma once
// The shared store: a PostgreSQL database that several server processes use at once.
#include <mutex>

#include "ScoreStore.h"

struct pg_conn;
struct pg_result;

namespace zb::server {

class PostgresScoreStore final : public ScoreStore {
public:
    // Connects (a libpq URI; what it leaves out comes from the PG* environment variables) and
    // creates the tables when missing; throws std::runtime_error when that fails.
    explicit PostgresScoreStore(const std::string& uri);
    ~PostgresScoreStore() override;
    PostgresScoreStore(const PostgresScoreStore&) = delete;
    PostgresScoreStore& operator=(const PostgresScoreStore&) = delete;

    void AddScore(const StoredScore& score) override;
    std::vector<StoredScore> Leaders(int limit) override;
    std::vector<StoredScore> All() override;
    void AddToken(const PendingToken& token, int keepPerClient) override;
    bool RedeemToken(const std::string& token, int64_t now) override;
    void DropExpiredTokens(int64_t now) override;

private:
    using Result = std::unique_ptr<pg_result, void (*)(pg_result*)>;
    Result Execute(const char* sql, const std::vector<std::string>& values = {});
    std::vector<StoredScore> Scores(const char* sql, int limit);

    std::mutex mutex_;
    pg_conn* connection_ = nullptr;
};

}  // namespace zb::server
