#include "PostgresScoreStore.h"
#include "ScoreStore.h"
#include "SqliteScoreStore.h"

namespace zb::server {

bool IsPostgresConnection(std::string_view connection) {
    return connection.substr(0, 13) == "postgresql://" || connection.substr(0, 11) == "postgres://";
}

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& connection) {
    if (IsPostgresConnection(connection)) return std::make_unique<PostgresScoreStore>(connection);
    return std::make_unique<SqliteScoreStore>(connection);
}

}  // namespace zb::server
