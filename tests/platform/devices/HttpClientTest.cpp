// The HTTP client against a loopback server: good, failing, huge, slow and refused
// answers each end once, with the reason, and no callback runs after a cancel.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/devices/HttpClient.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using devices::HttpClient;
using devices::HttpRequest;
using devices::HttpResponse;

LocalHttpServer& Server() {
  static LocalHttpServer server([](httplib::Server& s, const std::atomic<bool>& stopping) {
    s.Get("/good", [](const httplib::Request&, httplib::Response& r) { r.set_content("hello", "text/plain"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    s.Get("/fail", [](const httplib::Request&, httplib::Response& r) {
      r.status = 500;
      r.set_content("broken", "text/plain");
    });
    s.Get("/huge", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(std::string(300 * 1024, 'x'), "application/octet-stream");
    });
    // A body of unknown length, so only the running count can stop it.
    s.Get("/endless", [&stopping](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("application/octet-stream", [&stopping](size_t, httplib::DataSink& sink) {
        std::string chunk(16 * 1024, 'y');
        for (int i = 0; i < 64 && !stopping; ++i) {
          if (!sink.write(chunk.data(), chunk.size())) return false;
        }
        sink.done();
        return true;
      });
    });
    s.Get("/slow", [&stopping](const httplib::Request&, httplib::Response& r) {
      LocalHttpServer::Stall(1500, stopping);
      r.set_content("late", "text/plain");
    });
  });
  return server;
}

// Polls as a frame loop would until the answer arrives (at most about 5 s).
std::optional<HttpResponse> Fetched(HttpClient& client, HttpRequest request) {
  std::optional<HttpResponse> got;
  client.Fetch(std::move(request), [&](const HttpResponse& r) { got = r; });
  for (int i = 0; i < 1000 && !got; ++i) {
    client.Poll();
    if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return got;
}

TEST(HttpClient, EachAnswerEndsOnceWithItsReason) {
  struct Case {
    const char* path;
    size_t cap;
    int64_t timeoutMs;
    bool ok;
    long status;
    const char* error;
  } cases[] = {
      {"/good", 1024, 3000, true, 200, ""},
      {"/missing", 1024, 3000, false, 404, "HTTP 404"},
      {"/fail", 1024, 3000, false, 500, "HTTP 500"},
      {"/huge", 64 * 1024, 3000, false, 200, "too large"},     // its length is known up front
      {"/endless", 64 * 1024, 3000, false, 200, "too large"},  // cut while it streams
      {"/slow", 1024, 300, false, 0, "timed out"},
  };
  HttpClient client;
  for (const auto& c : cases) {
    HttpRequest req{Server().Url(c.path), c.timeoutMs, 2000, c.cap};
    auto r = Fetched(client, req);
    ASSERT_TRUE(r.has_value()) << c.path;
    EXPECT_EQ(r->ok, c.ok) << c.path;
    EXPECT_EQ(r->error, c.error) << c.path;
    if (c.status) {
      EXPECT_EQ(r->status, c.status) << c.path;
    }
    if (!c.ok) {
      EXPECT_TRUE(r->body.empty()) << c.path;
    }
  }
  EXPECT_EQ(client.Active(), 0u);
}

TEST(HttpClient, GoodBodyArrivesWhole) {
  HttpClient client;
  auto r = Fetched(client, {Server().Url("/good")});
  ASSERT_TRUE(r && r->ok);
  EXPECT_EQ(r->body, "hello");
}

TEST(HttpClient, OnlyWebAddressesAreFetched) {
  HttpClient client;
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "", "gopher://127.0.0.1/"}) {
    bool called = false;
    bool ok = true;
    client.Fetch({url}, [&](const HttpResponse& r) {
      called = true;
      ok = r.ok;
    });
    EXPECT_FALSE(called) << "answers only from Poll: " << url;
    client.Poll();
    EXPECT_TRUE(called) << url;
    EXPECT_FALSE(ok) << url;
  }
}

TEST(HttpClient, RefusedConnectionFails) {
  // A port that was just free: nothing listens there.
  int port = 0;
  {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    ::close(fd);
  }
  HttpClient client;
  auto r = Fetched(client, {"http://127.0.0.1:" + std::to_string(port) + "/x", 2000, 1000});
  ASSERT_TRUE(r.has_value());
  EXPECT_FALSE(r->ok);
  EXPECT_EQ(r->status, 0);
  EXPECT_FALSE(r->error.empty());
}

TEST(HttpClient, CancelledTransferNeverAnswersAndCallbacksMayQueueMore) {
  HttpClient client;
  bool cancelledCalled = false;
  uint64_t id = client.Fetch({Server().Url("/slow")}, [&](const HttpResponse&) { cancelledCalled = true; });
  client.Poll();
  client.Cancel(id);
  std::optional<HttpResponse> second;
  client.Fetch({Server().Url("/good")}, [&](const HttpResponse&) {
    client.Fetch({Server().Url("/good")}, [&](const HttpResponse& r) { second = r; });
  });
  for (int i = 0; i < 1000 && !second; ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(second && second->ok);
  EXPECT_FALSE(cancelledCalled);
}

// libcurl is opened on a thread at the first fetch: a client dropped before it is ready
// waits for that thread and runs no callback.
TEST(HttpClient, ClientDroppedWhileItsLibraryLoadsEndsQuietly) {
  bool called = false;
  {
    HttpClient client;
    client.Fetch({Server().Url("/good")}, [&](const HttpResponse&) { called = true; });
    EXPECT_EQ(client.Active(), 1u);
  }
  EXPECT_FALSE(called);
}

// The program's end closes the client while the library may still be loading: Close waits
// for it, runs no callback, and a fetch after it fails with a reason instead of hanging.
TEST(HttpClient, ClosedWhileItsLibraryLoadsEndsQuietlyAndLaterFetchesFail) {
  HttpClient client;
  bool called = false;
  client.Fetch({Server().Url("/good")}, [&](const HttpResponse&) { called = true; });
  client.Close();
  EXPECT_EQ(client.Active(), 0u);
  auto late = Fetched(client, {Server().Url("/good")});
  ASSERT_TRUE(late);
  EXPECT_FALSE(late->ok);
  EXPECT_EQ(late->error, "no HTTP client");
  EXPECT_FALSE(called);
}

}  // namespace
