// Which addresses the program hands to a browser, a store or a mail program: https: pages,
// market: store links, and mailto: addresses made by MailtoUrl. Every opener of the program
// asks here first, whatever the address came from (settings, downloaded lists).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Why `url` must not be opened, or empty when it may.
std::string UrlRefusal(std::string_view url);

// One plain mail address, local@domain.tld, with nothing that could add a header or a field.
bool IsMailAddress(std::string_view address);

// Percent-encodes every byte outside the unreserved characters A-Z a-z 0-9 - . _ ~.
std::string PercentEncode(std::string_view text);

// "mailto:" + address + "?subject=" + subject + "&body=" + body, both percent-encoded;
// empty when `address` is not a mail address.
std::string MailtoUrl(std::string_view address, std::string_view subject, std::string_view body);

// The address as a log line can show it: control and non-ASCII bytes as \xNN, cut at 200 bytes.
std::string UrlForLog(std::string_view url);

}  // namespace engine
