/*
 * Renders the leaders as a standalone HTML page. It writes a fixed head with inline styles, then
 * either a notice that there are no scores or one table row per score, ranked from 1 in the order
 * given. Names and texts pass through HtmlEscape; scores and dates are formatted numbers.
 */
#include "LeaderboardPage.h"

#include <ctime>

namespace zb::server {
namespace {

std::string UtcDate(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // gmtime_r converts in UTC into the local tm, so concurrent page builds share no static
    // buffer.
    gmtime_r(&t, &tm);
    char text[32];
    // "YYYY-MM-DD HH:MM" needs 16 characters plus the terminator, well inside the 32-byte buffer.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &tm);
    return text;
}

constexpr std::string_view kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Zorbeline - best scores</title>
<style>
body { background: #15171c; color: #e6e6e6; font-family: sans-serif; margin: 2em auto; max-width: 46em; }
h1 { color: #f2c230; }
table { border-collapse: collapse; width: 100%; }
th, td { padding: .3em .7em; text-align: left; border-bottom: 1px solid #333843; }
td.num { text-align: right; }
</style>
</head>
<body>
<h1>Zorbeline - best scores</h1>
)";

}  // namespace

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // Both quote characters are escaped, so the output can also sit inside an attribute
            // value.
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string LeaderboardPage(const std::vector<StoredScore>& leaders) {
    std::string page(kHead);
    if (leaders.empty()) {
        page += "<p>No scores yet.</p>\n";
    } else {
        page += "<table>\n<tr><th>#</th><th>Name</th><th>Score</th><th>Text</th><th>Sent (UTC)</th></tr>\n";
        int rank = 0;
        for (const StoredScore& s : leaders) {
            page += "<tr><td class=\"num\">" + std::to_string(++rank) + "</td><td>" + HtmlEscape(s.name) +
                    "</td><td class=\"num\">" + std::to_string(s.score) + "</td><td>" + HtmlEscape(s.addText) +
                    "</td><td>" + UtcDate(s.receivedAt) + "</td></tr>\n";
        }
        page += "</table>\n";
    }
    page += "</body>\n</html>\n";
    return page;
}

}  // namespace zb::server
