#include "platform/devices/HttpClient.h"

#include <curl/curl.h>

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace devices {

namespace {

struct Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  HttpCallback done;
  std::string body;
  size_t maxBytes = 0;
  bool tooLarge = false;
  std::string failure;  // set when the transfer never started
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

bool GlobalInit() {
  static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ok;
}

}  // namespace

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  uint64_t nextId = 1;
  std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers;
  std::vector<uint64_t> unstarted;  // answered with their failure at the next Poll

  void Remove(Transfer& t) {
    if (t.easy) {
      if (multi) curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
      t.easy = nullptr;
    }
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  if (GlobalInit()) impl_->multi = curl_multi_init();
  if (!impl_->multi) engine::log::Error("http: libcurl could not start; every download fails");
}

HttpClient::~HttpClient() {
  CancelAll();
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpClient& HttpClient::Get() {
  static HttpClient client;
  return client;
}

uint64_t HttpClient::Fetch(HttpRequest request, HttpCallback done) {
  auto t = std::make_unique<Transfer>();
  t->id = impl_->nextId++;
  t->done = std::move(done);
  t->maxBytes = request.maxBytes;
  const uint64_t id = t->id;
  bool web = request.url.rfind("http://", 0) == 0 || request.url.rfind("https://", 0) == 0;
  if (!impl_->multi) {
    t->failure = "no HTTP client";
  } else if (!web) {
    t->failure = "not an http or https address";
  } else if (!(t->easy = curl_easy_init())) {
    t->failure = "no transfer handle";
  }
  if (t->failure.empty()) {
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "watersort/1");
    if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      t->easy = nullptr;
      t->failure = "the transfer could not be queued";
    }
  }
  if (!t->failure.empty()) impl_->unstarted.push_back(id);
  impl_->transfers.emplace(id, std::move(t));
  return id;
}

void HttpClient::Cancel(uint64_t id) {
  auto it = impl_->transfers.find(id);
  if (it == impl_->transfers.end()) return;
  impl_->Remove(*it->second);
  impl_->transfers.erase(it);
}

void HttpClient::CancelAll() {
  for (auto& [id, t] : impl_->transfers) impl_->Remove(*t);
  impl_->transfers.clear();
  impl_->unstarted.clear();
}

size_t HttpClient::Active() const { return impl_->transfers.size(); }

void HttpClient::Poll() {
  std::vector<std::pair<HttpCallback, HttpResponse>> finished;
  for (uint64_t id : impl_->unstarted) {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) continue;  // cancelled meanwhile
    HttpResponse r;
    r.error = it->second->failure;
    finished.emplace_back(std::move(it->second->done), std::move(r));
    impl_->transfers.erase(it);
  }
  impl_->unstarted.clear();

  if (impl_->multi && !impl_->transfers.empty()) {
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      if (!t) continue;
      HttpResponse r;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &r.status);
      CURLcode code = msg->data.result;
      if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "too large";
      } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.error = "timed out";
      } else if (code != CURLE_OK) {
        r.error = curl_easy_strerror(code);
      } else if (r.status < 200 || r.status > 299) {
        r.error = "HTTP " + std::to_string(r.status);
      } else {
        r.ok = true;
        r.body = std::move(t->body);
      }
      uint64_t id = t->id;
      auto it = impl_->transfers.find(id);
      if (it == impl_->transfers.end()) continue;
      impl_->Remove(*t);
      finished.emplace_back(std::move(t->done), std::move(r));
      impl_->transfers.erase(it);
    }
  }
  // Callbacks run last: they may queue new transfers.
  for (auto& [done, response] : finished) {
    if (done) done(response);
  }
}

}  // namespace devices
