/*
 * Checks which addresses may be opened and how a mail address becomes a mailto URL. UrlRefusal
 * answers with a reason, or with an empty text when the URL may open. MailtoUrl encodes its fields
 * so that its result passes the same check.
 */
#include <gtest/gtest.h>

#include "platform/engine/UrlPolicy.h"

namespace {

TEST(UrlPolicy, OnlyHttpsStoreAndPlainMailAddressesPass) {
  struct Case {
    // In a mailto URL only subject and body pass; cc, bcc and attach are refused even after a
    // valid field, and so is a field without "=", as in subject=a&b.
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.org/watersort/privacy", true},
      {"HTTPS://example.org:8443/a?b=c#d", true},
      {"market://details?id=org.example.puzzle&referrer=utm_source%3Dws", true},
      {"mailto:support@example.org?subject=Hi%20there&body=a%0Ab", true},
      {"mailto:support@example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(document.cookie)", false},
      {"http://example.org/app", false},
      {"intent://scan#Intent;scheme=zxing;end", false},
      {"data:text/html,<script>1</script>", false},
      {"https://", false},
      {"https:example.org", false},
      {"https://trusted.example@evil.example/", false},
      {"https://exa mple.org/", false},
      {"https://example.org/\r\nSet-Cookie: x", false},
      {"https://example.org/%zz", false},
      {"market://", false},
      {"mailto:a@b.org?cc=x@evil.example&attach=/etc/passwd", false},
      {"mailto:a@b.org?subject=hi&bcc=x@evil.example", false},
      {"mailto:a@b.org?subject=a&b", false},
      {"mailto:not-an-address", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::UrlRefusal(c.url).empty(), c.opens) << c.url << ": " << engine::UrlRefusal(c.url);
  }
  // Each character is allowed here; the URL is refused for its length of 3020.
  EXPECT_FALSE(engine::UrlRefusal("https://example.org/" + std::string(3000, 'a')).empty());
}

TEST(UrlPolicy, MailIsBuiltOnlyFromOneAddressWithEncodedFields) {
  // The & inside a field becomes %26, so the text "&cc=" stays part of the body and does not start
  // a new field.
  EXPECT_EQ(engine::MailtoUrl("help@example.org", "Hi & bye?", "line\n&cc=x@evil.example"),
            "mailto:help@example.org?subject=Hi%20%26%20bye%3F&body=line%0A%26cc%3Dx%40evil.example");
  EXPECT_TRUE(engine::UrlRefusal(engine::MailtoUrl("first.last+tag@mail.example.org", "反馈", "…")).empty());
  for (const char* bad : {"a@b.org?cc=x@evil.example", "a@b.org\r\nBcc: x@evil.example", "a@b.org,c@d.org", "a@b@c.org",
                          "@b.org", "a@b", "a@-b.org", "a..b@c.org", "a@b..org", "a b@c.org", ""}) {
    EXPECT_FALSE(engine::IsMailAddress(bad)) << bad;
    // A bad address gives an empty text, not a partly built URL.
    EXPECT_EQ(engine::MailtoUrl(bad, "s", "b"), "") << bad;
  }
}

}  // namespace
