#pragma once
// A blocking HTTP GET, behind an interface so the score exchange can be pointed anywhere.
#include <string>

namespace zb {

struct HttpReply {
    bool ok = false;  // the request completed with a 2xx status
    std::string body;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpReply Get(const std::string& url) = 0;
};

}  // namespace zb
