/*
 * Keeps scores in one SQLite table behind one connection. The constructor opens or creates the
 * database file, switches it to write-ahead logging and creates the scores table; the other
 * methods insert rows and read them back as StoredScore values. Each statement is prepared on
 * demand and finalized when its Statement handle goes out of scope. Add and Query hold mutex_
 * across prepare, bind and step, so the message read from sqlite3_errmsg after a failure belongs
 * to that statement. Every SQLite failure becomes a std::runtime_error carrying SQLite's message.
 */
#include "ScoreStore.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace zb::server {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Compiles one statement; the length of -1 reads sql up to its terminating zero.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db));
    return Statement(stmt, &sqlite3_finalize);
}

// A NULL column gives a null pointer and is read as empty. The byte count is taken after the text
// call so that it matches that text, and it keeps any embedded zero bytes.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so text only has to live for the duration of
    // this call.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

ScoreStore::ScoreStore(const std::filesystem::path& database) {
    if (sqlite3_open_v2(database.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle that holds the error message. A null handle means
        // SQLite could not allocate one at all.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("Cannot open " + database.string() + ": " + message);
    }
    try {
        // Waits up to 5000 ms for a lock held by another connection before a statement fails as
        // busy.
        sqlite3_busy_timeout(db_, 5000);
        // Write-ahead logging without a sync on every commit: a burst of scores stays fast,
        // and a crash loses at most the last moments, never the database.
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=NORMAL");
        Execute(
            "CREATE TABLE IF NOT EXISTS scores ("
            " id INTEGER PRIMARY KEY,"
            " name TEXT NOT NULL,"
            " score INTEGER NOT NULL,"
            " add_text TEXT NOT NULL,"
            " received_at INTEGER NOT NULL)");
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the handle is closed here
        // before rethrowing.
        sqlite3_close(db_);
        throw;
    }
}

ScoreStore::~ScoreStore() { sqlite3_close(db_); }

void ScoreStore::Execute(const char* sql) {
    Statement stmt = Prepare(db_, sql);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
}

void ScoreStore::Add(const StoredScore& score) {
    std::lock_guard lock(mutex_);
    Statement stmt = Prepare(db_, "INSERT INTO scores (name, score, add_text, received_at) VALUES (?, ?, ?, ?)");
    BindText(stmt.get(), 1, score.name);
    sqlite3_bind_int64(stmt.get(), 2, score.score);
    BindText(stmt.get(), 3, score.addText);
    sqlite3_bind_int64(stmt.get(), 4, score.receivedAt);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
}

// Column 5 is the id of the row that gave the maximum, so equal best scores rank by arrival. Names
// A (500, id 3) and B (500, id 7) list A first.
std::vector<StoredScore> ScoreStore::Leaders(int limit) {
    // SQLite takes the bare columns of an aggregate row from the row holding the MAX.
    return Query(
        "SELECT name, MAX(score), add_text, received_at, id FROM scores GROUP BY name"
        " ORDER BY 2 DESC, 5 ASC LIMIT ?",
        limit);
}

std::vector<StoredScore> ScoreStore::All() {
    // A negative LIMIT means no limit in SQLite, so every row comes back.
    return Query("SELECT name, score, add_text, received_at FROM scores ORDER BY id LIMIT ?", -1);
}

std::vector<StoredScore> ScoreStore::Query(const char* sql, int limit) {
    std::lock_guard lock(mutex_);
    Statement stmt = Prepare(db_, sql);
    // Every query takes its limit as parameter 1.
    sqlite3_bind_int(stmt.get(), 1, limit);
    std::vector<StoredScore> rows;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        rows.push_back({ColumnText(stmt.get(), 0), sqlite3_column_int64(stmt.get(), 1), ColumnText(stmt.get(), 2),
                        sqlite3_column_int64(stmt.get(), 3)});
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
    return rows;
}

}  // namespace zb::server
