#pragma once
// A decoded score record ("type=0|name=…|score=…|key=…|p=…|add=…|z=" and its "0" fill)
// and the rules a record must meet before its score is stored.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace zb::server {

struct SubmissionRules {
    std::string key = "Z";
    int64_t maxScore = 10'000'000;  // far above what any run of the game can collect
    size_t maxTextBytes = 64;       // name and free text; the game's edit boxes take 12 characters
};

struct Submission {
    std::string name;
    int64_t score = 0;
    std::string token;
    std::string addText;
};

// The submission, or why it is refused.
std::variant<Submission, std::string> ParseSubmission(std::string_view record, const SubmissionRules& rules);

}  // namespace zb::server
