#pragma once
// Handshake tokens: random, single use, short-lived. The book holds a bounded number, so a
// flood of handshakes cannot grow it without end; the oldest go first.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zb::server {

class TokenBook {
public:
    using Clock = std::chrono::steady_clock;

    TokenBook(std::chrono::seconds lifetime, size_t capacity);

    std::string Issue(Clock::time_point now);
    // True once for a token issued and not yet expired; the token is spent either way.
    bool Redeem(const std::string& token, Clock::time_point now);

private:
    void MakeRoom(Clock::time_point now);

    std::chrono::seconds lifetime_;
    size_t capacity_;
    std::mutex mutex_;
    std::unordered_map<std::string, Clock::time_point> expiries_;
};

// 128 bits from the kernel's random source, as 32 hexadecimal digits.
std::string RandomToken();

}  // namespace zb::server
