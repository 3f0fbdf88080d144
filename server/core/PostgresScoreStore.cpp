/*
 * Implements ScoreStore over one libpq connection, with a mutex so that each call runs its
 * statements alone. Every query goes through Execute, which reconnects a dropped connection, sends
 * values as text parameters and turns any failure into std::runtime_error. Each score is written
 * to scores and to a per-name best table at once, and tokens are single-use rows trimmed per
 * client.
 */
#include "PostgresScoreStore.h"

#include <libpq-fe.h>

#include <limits>
#include <stdexcept>

namespace zb::server {
namespace {

// The advisory lock is scoped to the transaction and is released at the COMMIT around this text.
// The final INSERT fills best from existing scores only while best is empty. DISTINCT ON (name),
// with ORDER BY name, score DESC, id, keeps each name's highest score and the earliest one on a
// tie.
constexpr const char* kSchema =
    // Servers starting together take turns creating the tables.
    "SELECT pg_advisory_xact_lock(8642);"
    "CREATE TABLE IF NOT EXISTS scores ("
    " id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL, score BIGINT NOT NULL,"
    " add_text TEXT NOT NULL, received_at BIGINT NOT NULL);"
    // Each name's best score, kept as scores arrive, so the leaderboard reads a few rows of an
    // index however many scores there are.
    "CREATE TABLE IF NOT EXISTS best ("
    " name TEXT PRIMARY KEY, score BIGINT NOT NULL, add_text TEXT NOT NULL,"
    " received_at BIGINT NOT NULL, score_id BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS best_by_rank ON best (score DESC, score_id);"
    "CREATE TABLE IF NOT EXISTS tokens ("
    " id BIGSERIAL PRIMARY KEY, token TEXT NOT NULL UNIQUE, client TEXT NOT NULL, expires_at BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS tokens_by_client ON tokens (client, id);"
    "CREATE INDEX IF NOT EXISTS tokens_by_expiry ON tokens (expires_at);"
    "INSERT INTO best (name, score, add_text, received_at, score_id)"
    " SELECT DISTINCT ON (name) name, score, add_text, received_at, id FROM scores"
    " WHERE NOT EXISTS (SELECT 1 FROM best) ORDER BY name, score DESC, id;";

std::string Message(pg_conn* connection) {
    std::string text = PQerrorMessage(connection);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return "PostgreSQL: " + text;
}

}  // namespace

PostgresScoreStore::PostgresScoreStore(const std::string& uri) : connection_(PQconnectdb(uri.c_str())) {
    if (PQstatus(connection_) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        const std::string message = Message(connection_);
        PQfinish(connection_);
        throw std::runtime_error("Cannot connect: " + message);  // libpq names the host; the URI may hold a password
    }
    try {
        // Commits do not wait for the disk: a crash of the database loses at most the last
        // moments, never the database, and a burst of scores stays fast.
        Execute("SET synchronous_commit = off");
        Execute("SET client_min_messages = warning");
        Execute(("BEGIN;" + std::string(kSchema) + "COMMIT;").c_str());
    } catch (...) {
        // A constructor that throws never runs the destructor, so the connection is closed here by
        // hand.
        PQfinish(connection_);
        throw;
    }
}

PostgresScoreStore::~PostgresScoreStore() { PQfinish(connection_); }

PostgresScoreStore::Result PostgresScoreStore::Execute(const char* sql, const std::vector<std::string>& values) {
    // A connection the database dropped (a restart, a fail-over) is opened again once.
    if (PQstatus(connection_) != CONNECTION_OK) PQreset(connection_);
    std::vector<const char*> pointers;
    for (const auto& value : values) pointers.push_back(value.c_str());
    // With no values a plain PQexec is used, which also accepts several statements in one text.
    // Otherwise each value goes as a text parameter ($1, $2, ...) and is never spliced into the
    // SQL.
    Result result(values.empty() ? PQexec(connection_, sql)
                                 : PQexecParams(connection_, sql, static_cast<int>(values.size()), nullptr,
                                                pointers.data(), nullptr, nullptr, 0),
                  &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const std::string message = Message(connection_);
        // A failed statement inside an open transaction leaves it aborted; the rollback lets the
        // next call on this connection work.
        if (PQtransactionStatus(connection_) == PQTRANS_INERROR) PQclear(PQexec(connection_, "ROLLBACK"));
        throw std::runtime_error(message);
    }
    return result;
}

void PostgresScoreStore::AddScore(const StoredScore& score) {
    std::lock_guard lock(mutex_);
    // One statement inserts the score and upserts the name's best row. The WHERE on the update
    // needs a strictly higher score, so with a best of 900 a new 900 changes nothing, while a new
    // 950 replaces it along with its score_id.
    Execute(
        "WITH added AS (INSERT INTO scores (name, score, add_text, received_at)"
        " VALUES ($1, $2::bigint, $3, $4::bigint) RETURNING id)"
        " INSERT INTO best (name, score, add_text, received_at, score_id)"
        " SELECT $1, $2::bigint, $3, $4::bigint, id FROM added"
        " ON CONFLICT (name) DO UPDATE SET score = excluded.score, add_text = excluded.add_text,"
        " received_at = excluded.received_at, score_id = excluded.score_id WHERE excluded.score > best.score",
        {score.name, std::to_string(score.score), score.addText, std::to_string(score.receivedAt)});
}

std::vector<StoredScore> PostgresScoreStore::Leaders(int limit) {
    // Ties on score are ordered by score_id, so the earlier score ranks first.
    return Scores("SELECT name, score, add_text, received_at FROM best ORDER BY score DESC, score_id LIMIT $1::bigint",
                  limit);
}

std::vector<StoredScore> PostgresScoreStore::All() {
    // Scores turns a limit of -1 into the largest int64, which returns every row.
    return Scores("SELECT name, score, add_text, received_at FROM scores ORDER BY id LIMIT $1::bigint", -1);
}

std::vector<StoredScore> PostgresScoreStore::Scores(const char* sql, int limit) {
    std::lock_guard lock(mutex_);
    const int64_t rowLimit = limit < 0 ? std::numeric_limits<int64_t>::max() : limit;
    Result result = Execute(sql, {std::to_string(rowLimit)});
    std::vector<StoredScore> rows;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        rows.push_back({PQgetvalue(result.get(), row, 0), std::stoll(PQgetvalue(result.get(), row, 1)),
                        PQgetvalue(result.get(), row, 2), std::stoll(PQgetvalue(result.get(), row, 3))});
    return rows;
}

void PostgresScoreStore::AddToken(const PendingToken& token, int keepPerClient) {
    std::lock_guard lock(mutex_);
    Execute("INSERT INTO tokens (token, client, expires_at) VALUES ($1, $2, $3::bigint)",
            {token.token, token.client, std::to_string(token.expiresAt)});
    // Keeps only the client's newest keepPerClient tokens. With keepPerClient 3 and ids 1 to 5,
    // OFFSET 3 in descending order picks id 2, so ids 1 and 2 go. With three or fewer tokens the
    // subquery is empty, the comparison with NULL is never true and nothing is deleted.
    Execute(
        "DELETE FROM tokens WHERE client = $1 AND id <="
        " (SELECT id FROM tokens WHERE client = $1 ORDER BY id DESC LIMIT 1 OFFSET $2::bigint)",
        {token.client, std::to_string(keepPerClient)});
}

bool PostgresScoreStore::RedeemToken(const std::string& token, int64_t now) {
    std::lock_guard lock(mutex_);
    // The token is deleted whether or not it has expired, so any token can be redeemed at most
    // once. Success also needs now to be strictly before its expiry.
    Result result = Execute("DELETE FROM tokens WHERE token = $1 RETURNING expires_at", {token});
    return PQntuples(result.get()) == 1 && now < std::stoll(PQgetvalue(result.get(), 0, 0));
}

void PostgresScoreStore::DropExpiredTokens(int64_t now) {
    std::lock_guard lock(mutex_);
    Execute("DELETE FROM tokens WHERE expires_at <= $1::bigint", {std::to_string(now)});
}

}  // namespace zb::server
