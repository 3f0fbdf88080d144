#pragma once
// The scores received, kept in an SQLite database. Safe to use from several threads.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace zb::server {

struct StoredScore {
    std::string name;
    int64_t score = 0;
    std::string addText;
    int64_t receivedAt = 0;  // seconds since 1970, UTC
};

class ScoreStore {
public:
    // Opens or creates the database; throws std::runtime_error when that fails.
    explicit ScoreStore(const std::filesystem::path& database);
    ~ScoreStore();
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    void Add(const StoredScore& score);
    // Each name's best score, best first; equal scores in the order they arrived.
    std::vector<StoredScore> Leaders(int limit);
    // Everything received, in the order it arrived.
    std::vector<StoredScore> All();

private:
    std::vector<StoredScore> Query(const char* sql, int limit);
    void Execute(const char* sql);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace zb::server
