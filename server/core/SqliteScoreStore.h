#pragma once
// The embedded store: one SQLite database file, for a server that runs as one process.
#include <filesystem>
#include <functional>
#include <mutex>

#include "ScoreStore.h"

struct sqlite3;

namespace zb::server {

class SqliteScoreStore final : public ScoreStore {
public:
    // Opens or creates the database; throws std::runtime_error when that fails.
    explicit SqliteScoreStore(const std::filesystem::path& database);
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

    void AddScore(const StoredScore& score) override;
    std::vector<StoredScore> Leaders(int limit) override;
    std::vector<StoredScore> All() override;
    void AddToken(const PendingToken& token, int keepPerClient) override;
    bool RedeemToken(const std::string& token, int64_t now) override;
    void DropExpiredTokens(int64_t now) override;

private:
    std::vector<StoredScore> Query(const char* sql, int limit);
    void Execute(const char* sql);
    void InTransaction(const std::function<void()>& work);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace zb::server
