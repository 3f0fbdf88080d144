#pragma once
#include <string>

namespace zb::server {

// 128 bits from the kernel's random source, as 32 hexadecimal digits.
std::string RandomToken();

}  // namespace zb::server
