/*
 * Implements the store on one SQLite database with three tables. scores holds every submission,
 * best holds each name's top score, and tokens holds pending handshake tokens. AddScore updates
 * scores and best in one transaction, and Leaders reads only best, through its rank index. Each
 * public method takes mutex_ before touching the connection, and multi-statement changes run
 * inside InTransaction, which commits or rolls back as a whole. Values are bound by position
 * through Prepared, and every SQLite error becomes a std::runtime_error carrying SQLite's message.
 */
#include "SqliteScoreStore.h"

#include <sqlite3.h>

#include <stdexcept>

namespace zb::server {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Throws with the connection's latest error message.
[[noreturn]] void Fail(sqlite3* db) { throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db)); }

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) Fail(db);
    return Statement(stmt, &sqlite3_finalize);
}

void Bind(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
// Numbers are bound as 64-bit integers.
void Bind(sqlite3_stmt* stmt, int index, int64_t number) { sqlite3_bind_int64(stmt, index, number); }

// The fold expression binds the values left to right to parameters 1, 2, 3 and so on. Numbered
// placeholders such as ?1 and ?2 take the same positions, so a value bound once serves every
// repeat of its number.
template <typename... Values>
Statement Prepared(sqlite3* db, const char* sql, const Values&... values) {
    Statement stmt = Prepare(db, sql);
    int index = 0;
    (Bind(stmt.get(), ++index, values), ...);
    return stmt;
}

// Runs a statement that returns no rows.
template <typename... Values>
void Run(sqlite3* db, const char* sql, const Values&... values) {
    // The temporary handle finalizes the statement at the end of this full expression.
    if (sqlite3_step(Prepared(db, sql, values...).get()) != SQLITE_DONE) Fail(db);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Runs in order at every start, inside one transaction; IF NOT EXISTS makes repeats harmless.
// tokens_by_client serves AddToken's per-client trim and tokens_by_expiry serves
// DropExpiredTokens. The backfill runs only while best is empty and reads rows best score first,
// earliest id first. INSERT OR IGNORE then keeps the first row per name: a name with 40 (id 2) and
// 90 (id 5) keeps 90 with score_id 5.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS scores ("
    " id INTEGER PRIMARY KEY, name TEXT NOT NULL, score INTEGER NOT NULL,"
    " add_text TEXT NOT NULL, received_at INTEGER NOT NULL)",
    // Each name's best score, kept as scores arrive, so the leaderboard reads a few rows of an
    // index however many scores there are.
    "CREATE TABLE IF NOT EXISTS best ("
    " name TEXT PRIMARY KEY, score INTEGER NOT NULL, add_text TEXT NOT NULL,"
    " received_at INTEGER NOT NULL, score_id INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS best_by_rank ON best (score DESC, score_id)",
    "CREATE TABLE IF NOT EXISTS tokens ("
    " id INTEGER PRIMARY KEY, token TEXT NOT NULL UNIQUE, client TEXT NOT NULL, expires_at INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS tokens_by_client ON tokens (client, id)",
    "CREATE INDEX IF NOT EXISTS tokens_by_expiry ON tokens (expires_at)",
    // A database from before the best table: each name's first best score goes in once.
    "INSERT OR IGNORE INTO best (name, score, add_text, received_at, score_id)"
    " SELECT name, score, add_text, received_at, id FROM scores"
    " WHERE NOT EXISTS (SELECT 1 FROM best) ORDER BY score DESC, id",
};

}  // namespace

SqliteScoreStore::SqliteScoreStore(const std::filesystem::path& database) {
    if (sqlite3_open_v2(database.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("Cannot open " + database.string() + ": " + message);
    }
    try {
        // Waits up to 5000 ms for another connection's lock before a statement fails as busy.
        sqlite3_busy_timeout(db_, 5000);
        // Write-ahead logging without a sync on every commit: a burst of scores stays fast,
        // and a crash loses at most the last moments, never the database.
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=NORMAL");
        // Schema creation and backfill commit together, so a failure leaves the database as it
        // was.
        InTransaction([this] {
            for (const char* sql : kSchema) Run(db_, sql);
        });
    } catch (...) {
        // The destructor does not run when the constructor throws, so the handle is closed here.
        sqlite3_close(db_);
        throw;
    }
}

SqliteScoreStore::~SqliteScoreStore() { sqlite3_close(db_); }

void SqliteScoreStore::Execute(const char* sql) {
    Statement stmt = Prepare(db_, sql);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(db_);
}

void SqliteScoreStore::InTransaction(const std::function<void()>& work) {
    // IMMEDIATE takes the write lock before work runs, so its statements never have to upgrade
    // from a read lock midway.
    Execute("BEGIN IMMEDIATE");
    try {
        work();
        Execute("COMMIT");
    } catch (...) {
        // The result of ROLLBACK is ignored, so the exception that is rethrown is always the
        // original one.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteScoreStore::AddScore(const StoredScore& score) {
    std::lock_guard lock(mutex_);
    // Both inserts commit together, so a best row never points at a score row that was rolled
    // back.
    InTransaction([&] {
        Run(db_, "INSERT INTO scores (name, score, add_text, received_at) VALUES (?, ?, ?, ?)", score.name,
            score.score, score.addText, score.receivedAt);
        // The upsert replaces a name's row only for a strictly higher score, so an equal later
        // score keeps the earlier score_id and rank: 500 then 500 keeps the first, 600 replaces
        // it. last_insert_rowid is the scores row just inserted on this connection under mutex_.
        Run(db_,
            "INSERT INTO best (name, score, add_text, received_at, score_id) VALUES (?1, ?2, ?3, ?4, ?5)"
            " ON CONFLICT (name) DO UPDATE SET score = excluded.score, add_text = excluded.add_text,"
            " received_at = excluded.received_at, score_id = excluded.score_id WHERE excluded.score > best.score",
            score.name, score.score, score.addText, score.receivedAt,
            static_cast<int64_t>(sqlite3_last_insert_rowid(db_)));
    });
}

std::vector<StoredScore> SqliteScoreStore::Leaders(int limit) {
    // Equal scores go to the lower score_id, the name that reached that score first.
    return Query("SELECT name, score, add_text, received_at FROM best ORDER BY score DESC, score_id LIMIT ?", limit);
}

std::vector<StoredScore> SqliteScoreStore::All() {
    // A LIMIT of -1 means no limit in SQLite.
    return Query("SELECT name, score, add_text, received_at FROM scores ORDER BY id LIMIT ?", -1);
}

std::vector<StoredScore> SqliteScoreStore::Query(const char* sql, int limit) {
    std::lock_guard lock(mutex_);
    // The limit is widened to int64_t to match the integer Bind.
    Statement stmt = Prepared(db_, sql, int64_t{limit});
    std::vector<StoredScore> rows;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        rows.push_back({ColumnText(stmt.get(), 0), sqlite3_column_int64(stmt.get(), 1), ColumnText(stmt.get(), 2),
                        sqlite3_column_int64(stmt.get(), 3)});
    if (rc != SQLITE_DONE) Fail(db_);
    return rows;
}

void SqliteScoreStore::AddToken(const PendingToken& token, int keepPerClient) {
    std::lock_guard lock(mutex_);
    // The insert and the per-client trim commit together.
    InTransaction([&] {
        Run(db_, "INSERT INTO tokens (token, client, expires_at) VALUES (?, ?, ?)", token.token, token.client,
            token.expiresAt);
        // The subquery picks the client's token at position keepPerClient, counting newest first
        // from 0. That token and every older one are deleted, so the newest keepPerClient stay.
        // With 16 and 17 tokens, OFFSET 16 picks the oldest, which goes. With fewer tokens the
        // subquery is NULL, and id <= NULL matches nothing.
        Run(db_,
            "DELETE FROM tokens WHERE client = ?1 AND id <="
            " (SELECT id FROM tokens WHERE client = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)",
            token.client, int64_t{keepPerClient});
    });
}

bool SqliteScoreStore::RedeemToken(const std::string& token, int64_t now) {
    std::lock_guard lock(mutex_);
    // Deleting with RETURNING spends the token and reads its expiry in one statement under the
    // lock, so only one redeemer can see a given token.
    Statement stmt = Prepared(db_, "DELETE FROM tokens WHERE token = ? RETURNING expires_at", token);
    const int rc = sqlite3_step(stmt.get());
    // No row means there is no such token: it was never issued, is already spent, or was swept.
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) Fail(db_);
    // Expiry is exclusive: a token with expires_at 1000 is fresh at 999 and refused at 1000, the
    // same cutoff as DropExpiredTokens' <=.
    const bool fresh = now < sqlite3_column_int64(stmt.get(), 0);
    // Steps on to the end, so the statement finishes and any late error surfaces here.
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) Fail(db_);
    return fresh;
}

void SqliteScoreStore::DropExpiredTokens(int64_t now) {
    std::lock_guard lock(mutex_);
    Run(db_, "DELETE FROM tokens WHERE expires_at <= ?", now);
}

}  // namespace zb::server
