#pragma once
// HttpClient on libcurl. One handle serves every request of an exchange, so cookies the
// server sets on the handshake go back with the submission. Requests run on a multi handle so
// that a stop request can wake the wait for the server at once.
#include <chrono>

#include "online/HttpClient.h"

struct curl_slist;

namespace zb {

class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds totalTimeout);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpReply Get(const std::string& url, std::stop_token stop = {}) override;

private:
    void* curl_;   // CURL*, kept out of this header
    void* multi_;  // CURLM*
    curl_slist* headers_ = nullptr;
    std::chrono::milliseconds connectTimeout_, totalTimeout_;
};

}  // namespace zb
