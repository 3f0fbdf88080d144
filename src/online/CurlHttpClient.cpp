#include "online/CurlHttpClient.h"

#include <curl/curl.h>

#include <stdexcept>
#include <stop_token>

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

// Longest sleep between looks at the transfer when nothing wakes the wait earlier.
constexpr int kPollMilliseconds = 1000;

// Runs the transfer set up on `easy` until it ends or `stop` is requested (aborted).
CURLcode Perform(CURLM* multi, CURL* easy, const std::stop_token& stop) {
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    {
        // A wake-up sent before the wait begins still ends the next wait at once.
        const std::stop_callback wake(stop, [multi] { curl_multi_wakeup(multi); });
        int running = 1;
        while (!stop.stop_requested() && curl_multi_perform(multi, &running) == CURLM_OK) {
            if (running == 0) {
                int queued = 0;
                const CURLMsg* done = curl_multi_info_read(multi, &queued);
                result = done && done->msg == CURLMSG_DONE ? done->data.result : CURLE_FAILED_INIT;
                break;
            }
            if (curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr) != CURLM_OK) break;
        }
    }
    curl_multi_remove_handle(multi, easy);
    return result;
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds totalTimeout)
    : curl_(curl_easy_init()), multi_(curl_multi_init()), connectTimeout_(connectTimeout), totalTimeout_(totalTimeout) {
    if (!curl_ || !multi_) {
        curl_multi_cleanup(static_cast<CURLM*>(multi_));
        curl_easy_cleanup(static_cast<CURL*>(curl_));
        throw std::runtime_error("curl initialisation failed");
    }
    headers_ = curl_slist_append(headers_, "Accept: text/html, */*");
    headers_ = curl_slist_append(headers_, "Content-Type: text/html");
}

CurlHttpClient::~CurlHttpClient() {
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    curl_easy_cleanup(static_cast<CURL*>(curl_));
    curl_slist_free_all(headers_);
}

HttpReply CurlHttpClient::Get(const std::string& url, std::stop_token stop) {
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

    if (Perform(static_cast<CURLM*>(multi_), curl, stop) != CURLE_OK) return {};
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    reply.ok = status >= 200 && status < 300;
    if (!reply.ok) reply.body.clear();
    return reply;
}

}  // namespace zb
