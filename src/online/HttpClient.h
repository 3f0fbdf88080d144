#pragma once
// A blocking HTTP GET, behind an interface so the score exchange can be pointed anywhere.
#include <stop_token>
#include <string>

namespace zb {

struct HttpReply {
    bool ok = false;  // the request completed with a 2xx status
    std::string body;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // A stop requested on `stop` (from any thread) ends the request at once, as a failed one.
    virtual HttpReply Get(const std::string& url, std::stop_token stop = {}) = 0;
};

}  // namespace zb
