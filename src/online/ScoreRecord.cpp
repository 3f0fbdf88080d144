/*
 * Reads the score server's handshake reply and builds the submission record from its token and the
 * player's values, with field separators taken out of the player's own text.
 */
#include "online/ScoreRecord.h"

#include <algorithm>

namespace zb {

bool HandshakeAccepted(std::string_view reply) { return reply.starts_with("OK"); }

std::string HandshakeToken(std::string_view reply) {
    constexpr int kTokenField = 5;
    // Drops four fields: for "OK|a|b|c|T|d" the view becomes "T|d" and "T" is returned; with fewer
    // than four bars the token is empty.
    for (int field = 1; field < kTokenField; ++field) {
        const size_t bar = reply.find('|');
        if (bar == std::string_view::npos) return {};
        reply.remove_prefix(bar + 1);
    }
    return std::string(reply.substr(0, reply.find('|')));
}

std::string RecordValue(std::string_view text) {
    std::string value(text);
    std::erase_if(value, [](char c) { return c == '|' || c == '='; });
    return value;
}

std::string BuildScoreRecord(const ScoreSubmission& submission, std::string_view key, std::string_view token) {
    std::string record = "type=0";
    record += "|name=" + RecordValue(submission.name);
    record += "|score=" + std::to_string(submission.score);
    record += "|key=" + std::string(key);
    record += "|p=" + std::string(token);
    record += "|add=" + RecordValue(submission.addText);
    record += "|z=";
    // Pads with "0" up to the next multiple of 5: a record of 47 characters gets 3 zeros to make
    // 50, and one of 50 gets none.
    record.append((5 - record.size() % 5) % 5, '0');
    return record;
}

}  // namespace zb
