// Base64 (RFC 4648, with padding) for the logo image in the state file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace course {

std::string base64Encode(std::span<const std::uint8_t> bytes);

// The decoded bytes, or nothing when the text is not canonical padded base64.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace course
