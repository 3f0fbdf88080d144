#pragma once
// The little HTTP the score exchange needs: a GET without a body, one request per connection.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zb::server {

struct HttpRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> params;   // the query, decoded; the first of repeated names
    std::map<std::string, std::string> headers;  // names in lower case
    std::string client;                          // the address the request is counted against

    bool HasParam(const std::string& name) const { return params.count(name) != 0; }
    std::string Param(const std::string& name) const;
    std::string Header(const std::string& lowerCaseName) const;
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    std::optional<int> retryAfterSeconds;
};

// A refusal as the score exchange words it: "ERROR|" and the reason.
HttpResponse Refused(int status, std::string_view reason);

// Where the head of a request ends (just past its empty line), if it has arrived.
std::optional<size_t> RequestHeadLength(std::string_view received);

// The request a complete head describes, or the status that refuses it.
std::variant<HttpRequest, int> ParseRequestHead(std::string_view head);

// The bytes that answer a request; the connection closes after them.
std::string FormatResponse(const HttpResponse& response);

}  // namespace zb::server
