/*
 * Issues random single-use tokens and keeps each token's steady-clock expiry in a map bounded by
 * capacity_, all under one mutex. Issue makes room before adding: first it drops expired entries,
 * then it evicts the entry that expires soonest. Redeem removes the token whether or not it is
 * still fresh.
 */
#include "TokenBook.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>

namespace zb::server {

std::string RandomToken() {
    std::array<unsigned char, 16> bytes{};
    size_t filled = 0;
    while (filled < bytes.size()) {
        // getrandom can return fewer bytes than asked or be interrupted by a signal, so the loop
        // retries until all 16 bytes are filled.
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("getrandom failed");
        }
        filled += static_cast<size_t>(got);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        // High nibble first, so each byte becomes two lowercase hex digits.
        token.push_back(kHex[b >> 4]);
        token.push_back(kHex[b & 15]);
    }
    return token;
}

TokenBook::TokenBook(std::chrono::seconds lifetime, size_t capacity) : lifetime_(lifetime), capacity_(capacity) {}

std::string TokenBook::Issue(Clock::time_point now) {
    // The token is drawn before the lock is taken, which keeps the system call outside it.
    std::string token = RandomToken();
    std::lock_guard lock(mutex_);
    MakeRoom(now);
    expiries_[token] = now + lifetime_;
    return token;
}

bool TokenBook::Redeem(const std::string& token, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    const auto it = expiries_.find(token);
    if (it == expiries_.end()) return false;
    const bool fresh = now < it->second;
    expiries_.erase(it);
    return fresh;
}

void TokenBook::MakeRoom(Clock::time_point now) {
    // Expired entries are swept only once the map is full, so there is no scan below capacity.
    if (expiries_.size() < capacity_) return;
    std::erase_if(expiries_, [now](const auto& entry) { return entry.second <= now; });
    if (expiries_.size() < capacity_) return;
    // Every token gets the same lifetime_, so the soonest expiry belongs to the oldest token.
    // Finding it takes a linear scan.
    const auto oldest = std::min_element(expiries_.begin(), expiries_.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    expiries_.erase(oldest);
}

}  // namespace zb::server
