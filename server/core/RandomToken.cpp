/*
 * Fills 16 bytes from getrandom and writes them as lowercase hex, high nibble first, so every
 * token is 32 characters long.
 */
#include "RandomToken.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace zb::server {

std::string RandomToken() {
    std::array<unsigned char, 16> bytes{};
    size_t filled = 0;
    while (filled < bytes.size()) {
        // getrandom may return fewer bytes than asked, or fail with EINTR when a signal arrives;
        // the loop retries until all 16 bytes are filled.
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
        token.push_back(kHex[b >> 4]);
        token.push_back(kHex[b & 15]);
    }
    return token;
}

}  // namespace zb::server
