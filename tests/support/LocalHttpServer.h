// A loopback HTTP server for tests: cpp-httplib bound to 127.0.0.1 on a free port,
// serving the routes the test registers, on its own thread until the test ends.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <httplib.h>

class LocalHttpServer {
 public:
  using Routes = std::function<void(httplib::Server&, const std::atomic<bool>& stopping)>;

  explicit LocalHttpServer(const Routes& routes) {
    routes(server_, stopping_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The socket is already listening after bind; wait only for the loop to run.
    for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ~LocalHttpServer() {
    stopping_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int Port() const { return port_; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Url(const std::string& path) const { return Base() + path; }

  // Waits up to `ms` in small steps, so a slow answer ends as soon as the server stops.
  static void Stall(int ms, const std::atomic<bool>& stopping) {
    for (int waited = 0; waited < ms && !stopping; waited += 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

 private:
  httplib::Server server_;
  std::atomic<bool> stopping_{false};
  int port_ = -1;
  std::thread thread_;
};
