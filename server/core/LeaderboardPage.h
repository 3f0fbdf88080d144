#pragma once
// The leaderboard as an HTML page. Everything that came from players is escaped.
#include <string>
#include <string_view>
#include <vector>

#include "ScoreStore.h"

namespace zb::server {

std::string HtmlEscape(std::string_view text);
std::string LeaderboardPage(const std::vector<StoredScore>& leaders);

}  // namespace zb::server
