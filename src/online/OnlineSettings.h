#pragma once
// Where scores go and which web site the main menu opens. Build settings (see the top-level
// CMakeLists.txt); tests point them at a server of their own on 127.0.0.1.
#include <chrono>
#include <string>

namespace zb {

struct OnlineSettings {
    std::string scoreServer = ZB_SCORE_SERVER;  // scheme, host and port, no trailing "/"
    std::string webSite = ZB_WEB_SITE;
    std::string key = ZB_SCORE_KEY;             // the record's fixed one-character key
    // A score server that is down or never answers must not hold the game for long.
    std::chrono::milliseconds connectTimeout{3000};
    std::chrono::milliseconds totalTimeout{5000};
};

}  // namespace zb
