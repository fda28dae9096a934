/*
 * Judges addresses by allow lists: what is not named here is refused. UrlRefusal goes from the
 * general to the particular, first length, characters and escapes, then the rules of the scheme,
 * and answers with the first reason it meets. MailtoUrl builds its link from PercentEncode's
 * output, which is just what MailQuery lets through, so the encoder and the checker must change
 * together. No state is kept between calls.
 */
#include "platform/engine/UrlPolicy.h"

#include <cstdint>

namespace engine {

namespace {

constexpr size_t kMaxUrl = 2048;

// Spelled out as ranges rather than with isalnum, whose answer depends on the locale and which
// must not be given a negative char.
bool Alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool Hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool Unreserved(char c) { return Alnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Printable ASCII that a URL may carry as it is (RFC 3986's reserved and unreserved sets and '%').
bool UrlChar(char c) {
  if (Unreserved(c)) return true;
  // Space, quotes, angle brackets, the backslash, control characters and bytes from 0x80 up fall
  // to the default. Browsers read a backslash as a slash, so letting it in could move the end of
  // the host.
  switch (c) {
    case ':': case '/': case '?': case '#': case '[': case ']': case '@': case '!': case '$': case '&':
    case '\'': case '(': case ')': case '*': case '+': case ',': case ';': case '=': case '%': return true;
    default: return false;
  }
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// At a '%' two more characters must follow: in "%41" i + 2 is 2, below the size 3, while "%4"
// stops at the size test before s[i + 2] is read.
bool PercentsWellFormed(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && (i + 2 >= s.size() || !Hex(s[i + 1]) || !Hex(s[i + 2]))) return false;
  }
  return true;
}

// host[:port] of letters, digits, dots and hyphens; no user part, which can make one site look like another.
bool PlainHost(std::string_view authority) {
  // Without a colon substr(0, npos) takes the whole text as host. Brackets and '@' fail the loop
  // below, so IPv6 literals and user parts are refused.
  size_t colon = authority.find(':');
  std::string_view host = authority.substr(0, colon);
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (char c : host) {
    if (!Alnum(c) && c != '.' && c != '-') return false;
  }
  if (colon == std::string_view::npos) return true;
  std::string_view port = authority.substr(colon + 1);
  if (port.empty() || port.size() > 5) return false;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// subject=...&body=..., each value percent-encoded: no other field (cc, bcc, attach) gets in.
bool MailQuery(std::string_view query) {
  // Takes one field off the front per round. An empty query passes, and so does a single '&' at
  // the end, since nothing is left after it.
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view field = query.substr(0, amp);
    size_t eq = field.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view name = field.substr(0, eq);
    if (name != "subject" && name != "body") return false;
    // A second '=' or any other reserved character in the value is refused, because PercentEncode
    // would have written it as an escape.
    for (char c : field.substr(eq + 1)) {
      if (!Unreserved(c) && c != '%') return false;
    }
    if (amp == std::string_view::npos) break;
    query = query.substr(amp + 1);
  }
  return true;
}

}  // namespace

bool IsMailAddress(std::string_view address) {
  size_t at = address.find('@');
  // Exactly one '@', so a list of addresses cannot pass as one.
  if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) return false;
  std::string_view local = address.substr(0, at), domain = address.substr(at + 1);
  if (local.empty() || local.size() > 64 || domain.size() > 253) return false;
  if (local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos) return false;
  for (char c : local) {
    if (!Alnum(c) && c != '.' && c != '_' && c != '+' && c != '-') return false;
  }
  // At least two labels of letters, digits and inner hyphens.
  int labels = 0;
  size_t start = 0;
  for (;;) {
    size_t dot = domain.find('.', start);
    // For "mail.example.org" start moves 0, 5, 13 and the labels are "mail", "example", "org". A
    // dot at either end or two in a row gives an empty label and is refused.
    std::string_view label = domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label) {
      if (!Alnum(c) && c != '-') return false;
    }
    ++labels;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return labels >= 2;
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // char may be signed: without the cast a byte such as 0xC3 would shift to a negative index
    // into kHex. As unsigned it gives 12 and 3, so "%C3".
    auto c = static_cast<unsigned char>(ch);
    if (Unreserved(ch)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The address goes in unencoded, which works because IsMailAddress admits no '?', '&' or '%'. A
// space in the texts becomes three characters, and UrlRefusal's length limit counts them encoded.
std::string MailtoUrl(std::string_view address, std::string_view subject, std::string_view body) {
  if (!IsMailAddress(address)) return {};
  return "mailto:" + std::string(address) + "?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body);
}

std::string UrlRefusal(std::string_view url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxUrl) return "the address is longer than " + std::to_string(kMaxUrl) + " characters";
  for (char c : url) {
    if (!UrlChar(c)) return "the address holds a character a URL cannot carry unencoded";
  }
  if (!PercentsWellFormed(url)) return "the address holds a malformed %-escape";
  size_t colon = url.find(':');
  // With no colon the scheme is empty and falls through to the last refusal. Schemes are
  // case-insensitive, so "HTTPS:" is lowered before it is compared.
  std::string scheme = Lower(url.substr(0, colon == std::string_view::npos ? 0 : colon));
  std::string_view rest = colon == std::string_view::npos ? std::string_view() : url.substr(colon + 1);
  if (scheme == "https") {
    if (!StartsWith(rest, "//")) return "an https: address needs a host";
    std::string_view authority = rest.substr(2);
    // The authority ends at the first '/', '?' or '#': "//example.org:8080/a?b" leaves
    // "example.org:8080" for PlainHost.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (!PlainHost(authority)) return "the host of the https: address is not a plain host name";
    return {};
  }
  if (scheme == "market") {
    if (!StartsWith(rest, "//") || rest.size() == 2) return "a market: link needs a target";
    return {};
  }
  if (scheme == "mailto") {
    size_t q = rest.find('?');
    // Without a '?' q is npos and the whole rest must be the address.
    if (!IsMailAddress(rest.substr(0, q))) return "the mailto: address is not one mail address";
    if (q != std::string_view::npos && !MailQuery(rest.substr(q + 1))) {
      return "a mailto: address may carry only an encoded subject and body";
    }
    return {};
  }
  return "only https:, market: and mailto: addresses are opened";
}

// Meant to take refused addresses too, so it expects nothing of its input: a line feed comes out
// as \x0a and cannot start a log line of its own. The cut counts input bytes, so the text can grow
// past 200 once bytes are escaped.
std::string UrlForLog(std::string_view url) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char ch : url.substr(0, 200)) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  if (url.size() > 200) out += "...";
  return out;
}

}  // namespace engine
