#pragma once
// The score exchange's texts: the handshake reply and the submission record.
#include <string>
#include <string_view>

namespace zb {

// The handshake is accepted when the reply begins with "OK" (capitals only).
bool HandshakeAccepted(std::string_view reply);

// The token is the reply's fifth "|"-separated field ("OK" being the first); empty when the
// reply has fewer fields.
std::string HandshakeToken(std::string_view reply);

// A value as it may go into the record: "|" and "=" would start new fields, so they are left out.
std::string RecordValue(std::string_view text);

struct ScoreSubmission {
    std::string_view name;
    int score = 0;
    std::string_view addText;
};

// "type=0|name=…|score=…|key=…|p=…|add=…|z=", filled with "0" to a multiple of 5 characters
// so that the encoded record decodes back exactly.
std::string BuildScoreRecord(const ScoreSubmission& submission, std::string_view key, std::string_view token);

}  // namespace zb
