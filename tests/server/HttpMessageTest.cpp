/*
 * Checks the HTTP head reader. `ParseRequestHead` returns either an `HttpRequest` or the int
 * status it refuses with. `RequestHeadLength` returns how many bytes the head takes, up to and
 * including the first empty line, and nothing if that line has not arrived yet.
 */
#include "core/HttpMessage.h"

#include <gtest/gtest.h>

namespace zb::server {
namespace {

TEST(HttpMessage, RequestHeadsAreReadStrictly) {
    const struct {
        const char* head;
        int refusal;  // 0: accepted
    } cases[] = {
        {"GET /cgi/version.pl?version&prg=Zorbeline HTTP/1.1\r\nHost: x\r\n\r\n", 0},
        {"GET / HTTP/1.0\r\n\r\n", 0},
        {"GET / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 0},
        {"GET / HTTP/1.1\r\nContent-Length: 5\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\ntransfer-encoding: chunked\r\n\r\n", 400},
        {"GET / HTTP/2.0\r\n\r\n", 505},
        {"GET /\r\n\r\n", 400},
        {"GET  / HTTP/1.1\r\n\r\n", 400},
        {"GET http://x/ HTTP/1.1\r\n\r\n", 400},
        {"G(T / HTTP/1.1\r\n\r\n", 400},
        {"GET /?a=%4 HTTP/1.1\r\n\r\n", 400},
        {"GET /?a=%zz HTTP/1.1\r\n\r\n", 400},
        {"GET /%00 HTTP/1.1\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\n: no name\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nBad Name: x\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nno colon\r\n\r\n", 400},
    };
    // When `get_if` finds no int, the head was accepted, and that counts as 0.
    for (const auto& c : cases) {
        // Any body is refused: a `Content-Length` above 0 and chunked transfer both give 400. An
        // HTTP version other than 1.0 or 1.1 gives 505.
        const auto parsed = ParseRequestHead(c.head);
        const int* refusal = std::get_if<int>(&parsed);
        EXPECT_EQ(refusal ? *refusal : 0, c.refusal) << c.head;
    }
}

TEST(HttpMessage, QueryIsDecodedAndTheFirstOfARepeatedNameCounts) {
    // `+` becomes a space, a repeated name keeps its first value, an empty pair is skipped, and
    // `x=` still counts as present.
    const auto parsed = ParseRequestHead(
        "GET /cgi/version.pl?hs&prg=Zorb%65line&inf=AB+C&inf=later&&x= HTTP/1.1\r\nX-Forwarded-For:  1.2.3.4 \r\n\r\n");
    ASSERT_TRUE(std::holds_alternative<HttpRequest>(parsed));
    const auto& request = std::get<HttpRequest>(parsed);
    EXPECT_EQ(request.path, "/cgi/version.pl");
    EXPECT_TRUE(request.HasParam("hs"));
    EXPECT_EQ(request.Param("prg"), "Zorbeline");
    EXPECT_EQ(request.Param("inf"), "AB C");
    EXPECT_TRUE(request.HasParam("x"));
    // The header is found with a lower-case name, and the spaces around its value are dropped.
    EXPECT_EQ(request.Header("x-forwarded-for"), "1.2.3.4");
}

TEST(HttpMessage, HeadEndsAtTheFirstEmptyLine) {
    EXPECT_FALSE(RequestHeadLength("GET / HTTP/1.1\r\nHost: x\r\n"));
    // "GET / HTTP/1.1" is 14 bytes, and the 4-byte `\r\n\r\n` brings the head to 18. The "more"
    // after it is left out.
    EXPECT_EQ(RequestHeadLength("GET / HTTP/1.1\r\n\r\nmore"), 18u);
}

}  // namespace
}  // namespace zb::server
