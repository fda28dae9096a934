// A small HTTP GET client over libcurl's multi interface. Nothing blocks: Fetch
// only queues a transfer and Poll, called once per frame on the main thread, moves
// every transfer on without waiting and delivers the finished ones to their callbacks.
// Each transfer has a time limit and a size cap; only http: and https: are fetched
// and redirects are not followed. libcurl itself is opened on a thread of its own at the
// first Fetch; transfers asked for meanwhile start at the Poll that finds it ready.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace devices {

struct HttpRequest {
  std::string url;
  int64_t timeoutMs = 10000;        // the whole transfer
  int64_t connectTimeoutMs = 4000;  // reaching the server
  size_t maxBytes = 256 * 1024;     // a larger body fails the transfer
};

struct HttpResponse {
  bool ok = false;      // a 2xx answer, complete and within the cap
  long status = 0;      // the HTTP status; 0 when no answer came
  std::string body;     // empty unless ok
  std::string error;    // why it failed: "timed out", "too large", "HTTP 404", the transport's text
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client of the program.
  static HttpClient& Get();

  // Queues a GET and answers its id. A request that cannot start (a bad address, no
  // libcurl) still answers once, at the next Poll, with ok false.
  uint64_t Fetch(HttpRequest request, HttpCallback done);
  // Drops a transfer; its callback never runs.
  void Cancel(uint64_t id);
  void CancelAll();
  // Moves every transfer on without waiting; runs the callbacks of those that ended.
  void Poll();
  // Transfers queued or running.
  size_t Active() const;
  // The program's orderly end: waits for the library's loading thread and ends every
  // transfer; a fetch after it answers its failure at the next Poll. The loader must not be
  // left running into the exit handlers: OpenSSL's own handler, run while libcurl was still
  // setting it up, left the loader waiting on a lock for ever and the exit waiting for it.
  void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace devices
