/*
 * Turns the raw head of a request into an HttpRequest, or into the status code that refuses it,
 * and turns an HttpResponse into the bytes sent back. RequestHeadLength tells a caller when a
 * buffer holds a whole head. ParseRequestHead then checks the request line, decodes the path and
 * query, collects the headers and refuses any request that announces a body.
 */
#include "HttpMessage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace zb::server {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

constexpr std::array<std::pair<int, std::string_view>, 12> kReasons = {{
    {200, "OK"},
    {400, "Bad Request"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {408, "Request Timeout"},
    {413, "Content Too Large"},
    {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"},
    {500, "Internal Server Error"},
    {503, "Service Unavailable"},
    {505, "HTTP Version Not Supported"},
}};

// Linear search of the table; a status that is not listed still goes out, with the reason
// "Unknown".
std::string_view Reason(int status) {
    for (const auto& [code, reason] : kReasons)
        if (code == status) return reason;
    return "Unknown";
}

// -1 marks a character that is not a hexadecimal digit in either case; QueryDecode treats it as a
// broken escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoding of one query name or value; nothing for a broken escape.
std::optional<std::string> QueryDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Form encoding: '+' stands for a space. The path goes through this same decoder, so a '+'
        // in the path also becomes a space.
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // An escape needs two more characters, so "%4" at the end of the text or "%zz" makes
            // the whole text undecodable. Example: "a%2Fb+c" decodes to "a/b c".
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool ParseQuery(std::string_view query, std::map<std::string, std::string>& params) {
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        // Empty pieces from "a=1&&b=2" or from a trailing '&' are skipped. A piece without '='
        // becomes a name with an empty value.
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        const auto name = QueryDecode(pair.substr(0, equals));
        const auto value = QueryDecode(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
        // One bad escape refuses the whole query. Pairs already added stay in params, but the
        // caller then answers 400.
        if (!name || !value) return false;
        // emplace leaves an existing entry alone, so for "x=1&x=2" the map keeps "1".
        params.emplace(*name, *value);
    }
    return true;
}

bool IsTokenChar(char c) {
    constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
    return std::isalnum(static_cast<unsigned char>(c)) || kSymbols.find(c) != std::string_view::npos;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// "GET /path?query HTTP/1.1" into the request; the status that refuses it otherwise.
int ParseRequestLine(std::string_view line, HttpRequest& request) {
    // The method ends at the first space and the version starts after the last, so the target is
    // everything between them.
    const size_t first = line.find(' '), last = line.rfind(' ');
    if (first == std::string_view::npos || first == last) return 400;
    request.method = std::string(line.substr(0, first));
    const std::string_view target = line.substr(first + 1, last - first - 1);
    const std::string_view version = line.substr(last + 1);
    // A version that still starts with "HTTP/", such as "HTTP/2.0", gets 505; anything else is
    // malformed and gets 400.
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return version.substr(0, 5) == "HTTP/" ? 505 : 400;
    if (request.method.empty() || !std::all_of(request.method.begin(), request.method.end(), IsTokenChar)) return 400;
    if (target.empty() || target.front() != '/') return 400;
    const size_t question = target.find('?');
    const auto path = QueryDecode(target.substr(0, question));
    // A decoded NUL byte ("%00") in the path is refused.
    if (!path || path->find('\0') != std::string::npos) return 400;
    request.path = *path;
    if (question != std::string_view::npos && !ParseQuery(target.substr(question + 1), request.params)) return 400;
    return 0;
}

}  // namespace

std::string HttpRequest::Param(const std::string& name) const {
    const auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

std::string HttpRequest::Header(const std::string& lowerCaseName) const {
    const auto it = headers.find(lowerCaseName);
    return it == headers.end() ? std::string() : it->second;
}

HttpResponse Refused(int status, std::string_view reason) {
    return {status, "text/plain", "ERROR|" + std::string(reason), {}};
}

// Example: in "GET / HTTP/1.1\r\n\r\n" the blank line starts at 14, so the head is 18 bytes, the
// whole buffer. Without the blank line nothing is returned and the caller keeps reading.
std::optional<size_t> RequestHeadLength(std::string_view received) {
    const size_t end = received.find("\r\n\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    return end + 4;
}

std::variant<HttpRequest, int> ParseRequestHead(std::string_view head) {
    HttpRequest request;
    size_t lineEnd = head.find(kLineEnd);
    if (lineEnd == std::string_view::npos) return 400;
    if (const int refused = ParseRequestLine(head.substr(0, lineEnd), request)) return refused;

    // Each pass reads one header line. The loop stops when the next CRLF sits right at the start
    // of a line, which is the empty line that ends the head.
    for (size_t start = lineEnd + kLineEnd.size(); (lineEnd = head.find(kLineEnd, start)) != start;
         start = lineEnd + kLineEnd.size()) {
        // No CRLF at all means the head was cut short before its empty line.
        if (lineEnd == std::string_view::npos) return 400;
        const std::string_view line = head.substr(start, lineEnd - start);
        const size_t colon = line.find(':');
        if (colon == 0 || colon == std::string_view::npos ||
            !std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon), IsTokenChar))
            return 400;
        // Names are lowered so that lookups by a lower-case name match any spelling. Values lose
        // surrounding spaces and tabs, and a repeated name keeps its first value.
        request.headers.emplace(Lower(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1))));
    }
    // Every request of the exchange is a bare GET: one that announces a body is refused.
    if (request.headers.count("transfer-encoding") ||
        (request.headers.count("content-length") && request.headers["content-length"] != "0"))
        return 400;
    return request;
}

std::string FormatResponse(const HttpResponse& response) {
    // Content-Length comes from the body's size, and "Connection: close" tells the client that no
    // second request will be read.
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + std::string(Reason(response.status)) +
                      "\r\nContent-Type: " + response.contentType +
                      "\r\nContent-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n";
    if (response.retryAfterSeconds) out += "Retry-After: " + std::to_string(*response.retryAfterSeconds) + "\r\n";
    out += "\r\n";
    out += response.body;
    return out;
}

}  // namespace zb::server
