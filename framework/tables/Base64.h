// Standard base64 decoding, for table files stored encoded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The decoded bytes, or nothing when the text is not valid base64. Line breaks and blanks are skipped.
std::optional<std::string> DecodeBase64(std::string_view text);
std::string EncodeBase64(std::string_view bytes);
