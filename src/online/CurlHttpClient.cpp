#include "online/CurlHttpClient.h"

#include <curl/curl.h>

#include <stdexcept>

namespace zb {
namespace {

// Score server replies are a line of text; anything far larger is not one.
constexpr size_t kMaxReplyBytes = 1 << 20;

size_t AppendBody(char* data, size_t size, size_t count, void* userdata) {
    auto& body = *static_cast<std::string*>(userdata);
    const size_t bytes = size * count;
    if (body.size() + bytes > kMaxReplyBytes) return 0;  // makes curl fail the transfer
    body.append(data, bytes);
    return bytes;
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds totalTimeout)
    : curl_(curl_easy_init()), connectTimeout_(connectTimeout), totalTimeout_(totalTimeout) {
    if (!curl_) throw std::runtime_error("curl_easy_init failed");
    headers_ = curl_slist_append(headers_, "Accept: text/html, */*");
    headers_ = curl_slist_append(headers_, "Content-Type: text/html");
}

CurlHttpClient::~CurlHttpClient() {
    curl_easy_cleanup(static_cast<CURL*>(curl_));
    curl_slist_free_all(headers_);
}

HttpReply CurlHttpClient::Get(const std::string& url) {
    CURL* curl = static_cast<CURL*>(curl_);
    HttpReply reply;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla/3.0 (compatible; Indy Library)");
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");  // cookie engine on, nothing read from disk
    curl_easy_setopt(curl, CURLOPT_PROXY, "");       // never a proxy, whatever the environment says
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout_.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);

    if (curl_easy_perform(curl) != CURLE_OK) return {};
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    reply.ok = status >= 200 && status < 300;
    if (!reply.ok) reply.body.clear();
    return reply;
}

}  // namespace zb
