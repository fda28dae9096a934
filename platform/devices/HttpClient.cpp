/*
 * Runs HTTP transfers through libcurl, which is loaded at run time on a separate thread. Fetch
 * stores a Transfer in a map and either starts it, parks it until the library is ready, or marks
 * it as failed; Poll then drives the multi handle and hands out results. A callback is only ever
 * run from Poll, even for a request that failed at once. Apart from the loader's work, the shared
 * state has no lock, so Fetch, Cancel, Poll and Close belong on one thread.
 */
#include "platform/devices/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/SharedLibrary.h"

namespace devices {

namespace {

// One request from Fetch to its callback. libcurl keeps raw pointers to it, so it lives behind a
// unique_ptr, whose target stays put when the map rehashes, and its easy handle must be released
// before it is freed.
struct Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  HttpCallback done;
  std::string url;
  int64_t timeoutMs = 0;
  int64_t connectTimeoutMs = 0;
  std::string body;
  size_t maxBytes = 0;
  bool tooLarge = false;
  std::string failure;  // set when the transfer never started
};

// Collects body bytes as libcurl delivers them. Returning fewer bytes than offered makes libcurl
// fail the transfer with a write error, so tooLarge records the real reason for Poll. With a cap
// of 262144, a chunk of 16384 after 260000 bytes would make 276384 and is refused; a body of
// exactly the cap passes.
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

// libcurl's functions, bound when the first transfer is asked for. The library and the
// TLS, resolver and Kerberos libraries it pulls in load on a thread of their own, so
// neither the start nor a frame waits for them.
struct Curl {
  engine::SharedLibrary lib{"libcurl", {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"}};
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  bool ok = false;

  Curl() {
    // The chain stops at the first symbol that fails to bind, so global_init is called only once
    // every pointer is set. The other pointers may be used only when ok is true.
    ok = lib.Loaded() && lib.Bind(global_init, "curl_global_init") && lib.Bind(multi_init, "curl_multi_init") &&
         lib.Bind(multi_cleanup, "curl_multi_cleanup") && lib.Bind(multi_add_handle, "curl_multi_add_handle") &&
         lib.Bind(multi_remove_handle, "curl_multi_remove_handle") &&
         lib.Bind(multi_perform, "curl_multi_perform") && lib.Bind(multi_info_read, "curl_multi_info_read") &&
         lib.Bind(easy_init, "curl_easy_init") && lib.Bind(easy_cleanup, "curl_easy_cleanup") &&
         lib.Bind(easy_setopt, "curl_easy_setopt") && lib.Bind(easy_getinfo, "curl_easy_getinfo") &&
         lib.Bind(easy_strerror, "curl_easy_strerror") && global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  }
};

}  // namespace

struct HttpClient::Impl {
  // Goes from NotLoaded through Loading to Ready or Failed and does not return, so the library is
  // loaded at most once per client.
  enum class Lib { NotLoaded, Loading, Ready, Failed };
  Lib state = Lib::NotLoaded;
  std::thread loader;
  // The release store here pairs with the acquire load in FinishLoading: whoever sees true also
  // sees the finished `curl`, which must not be touched before that.
  std::atomic<bool> loaded{false};  // set by the loader once `curl` is complete
  std::unique_ptr<Curl> curl;
  CURLM* multi = nullptr;
  uint64_t nextId = 1;
  std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers;
  std::vector<uint64_t> waiting;    // asked for while the library was loading
  std::vector<uint64_t> unstarted;  // answered with their failure at the next Poll

  void StartLoading() {
    state = Lib::Loading;
    loader = std::thread([this] {
      curl = std::make_unique<Curl>();
      loaded.store(true, std::memory_order_release);
    });
  }

  // Once the loader is done: the multi handle, and the transfers that waited for it.
  void FinishLoading() {
    if (state != Lib::Loading || !loaded.load(std::memory_order_acquire)) return;
    // Setting the flag is the thread's last step, so this join is short. It also leaves the thread
    // unjoinable, which keeps Close from joining it twice.
    loader.join();
    if (curl->ok) multi = curl->multi_init();
    state = multi ? Lib::Ready : Lib::Failed;
    if (!multi) engine::log::Error("http: libcurl could not start ({}); every download fails", curl->lib.Error());
    // Runs after `multi` is settled because Start depends on it; if loading failed, Start turns
    // each waiting transfer into a failure answer. Ids cancelled in the meantime are no longer in
    // the map and are skipped.
    for (uint64_t id : waiting) {
      auto it = transfers.find(id);
      if (it != transfers.end()) Start(*it->second);
    }
    waiting.clear();
  }

  // Configures a transfer and adds it to the multi handle. Each failure is written to t.failure
  // and its id put in `unstarted` instead of calling back here, so a caller of Fetch has the id
  // before its callback can run.
  void Start(Transfer& t) {
    if (!multi) {
      t.failure = "no HTTP client";
    } else if (!(t.easy = curl->easy_init())) {
      t.failure = "no transfer handle";
    } else {
      CURL* e = t.easy;
      // Through this pointer the arguments are plain variadic ones with no conversion to the
      // option's type, hence the explicit long and curl_off_t values. MAXFILESIZE covers a size
      // known ahead, while OnData enforces the cap on bytes that really arrive.
      auto set = curl->easy_setopt;
      set(e, CURLOPT_URL, t.url.c_str());
      set(e, CURLOPT_PROTOCOLS_STR, "http,https");
      set(e, CURLOPT_FOLLOWLOCATION, 0L);
      set(e, CURLOPT_NOSIGNAL, 1L);
      set(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.timeoutMs));
      set(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.connectTimeoutMs));
      set(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
      set(e, CURLOPT_WRITEFUNCTION, &OnData);
      set(e, CURLOPT_WRITEDATA, &t);
      set(e, CURLOPT_PRIVATE, &t);
      set(e, CURLOPT_USERAGENT, "watersort/1");
      if (curl->multi_add_handle(multi, e) != CURLM_OK) {
        curl->easy_cleanup(e);
        t.easy = nullptr;
        t.failure = "the transfer could not be queued";
      }
    }
    if (!t.failure.empty()) unstarted.push_back(t.id);
  }

  // Detaches the handle from the multi handle before cleaning it up, the order libcurl requires.
  // Clearing `easy` makes a second call harmless, and a transfer that never started has nothing to
  // release.
  void Remove(Transfer& t) {
    if (t.easy) {
      if (multi) curl->multi_remove_handle(multi, t.easy);
      curl->easy_cleanup(t.easy);
      t.easy = nullptr;
    }
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() { Close(); }

void HttpClient::Close() {
  // The loader writes into impl_, so it has to end before anything there is torn down.
  if (impl_->loader.joinable()) impl_->loader.join();
  // Easy handles go before the multi handle they are attached to. The callbacks of dropped
  // transfers do not run.
  CancelAll();
  if (impl_->multi) impl_->curl->multi_cleanup(impl_->multi);
  impl_->multi = nullptr;
  // Failed rather than NotLoaded, so a later Fetch does not start the loader again. The destructor
  // can repeat Close without effect.
  impl_->state = Impl::Lib::Failed;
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
  t->timeoutMs = request.timeoutMs;
  t->connectTimeoutMs = request.connectTimeoutMs;
  t->url = std::move(request.url);
  const uint64_t id = t->id;
  // The reference stays valid after the move below, since only the owning pointer moves into the
  // map.
  Transfer& tr = *t;
  impl_->transfers.emplace(id, std::move(t));
  bool web = tr.url.rfind("http://", 0) == 0 || tr.url.rfind("https://", 0) == 0;
  if (!web) {
    tr.failure = "not an http or https address";
    impl_->unstarted.push_back(id);
    return id;
  }
  if (impl_->state == Impl::Lib::NotLoaded) impl_->StartLoading();
  // Picks up a loader that finished since the last Poll, so this request can start now instead of
  // waiting.
  impl_->FinishLoading();
  if (impl_->state == Impl::Lib::Loading) {
    impl_->waiting.push_back(id);
  } else {
    impl_->Start(tr);
  }
  return id;
}

// An id that is unknown or already answered is ignored. The id may stay behind in `waiting` or
// `unstarted`, where the later map lookup fails and skips it.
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
  impl_->waiting.clear();
}

size_t HttpClient::Active() const { return impl_->transfers.size(); }

void HttpClient::Poll() {
  impl_->FinishLoading();
  // Callbacks are moved out and their transfers erased first, so a callback that calls Fetch or
  // Cancel cannot disturb the loops below.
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
    const Curl& curl = *impl_->curl;
    curl.multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl.multi_info_read(impl_->multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      if (!t) continue;
      HttpResponse r;
      curl.easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &r.status);
      CURLcode code = msg->data.result;
      // Checked before the general error, because an abort by OnData would otherwise be reported
      // as a write error.
      if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "too large";
      } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.error = "timed out";
      } else if (code != CURLE_OK) {
        r.error = curl.easy_strerror(code);
      } else if (r.status < 200 || r.status > 299) {
        r.error = "HTTP " + std::to_string(r.status);
      } else {
        r.ok = true;
        // Only a 2xx answer hands over its body; for a 404 the received bytes are dropped and the
        // error reads "HTTP 404".
        r.body = std::move(t->body);
      }
      uint64_t id = t->id;
      auto it = impl_->transfers.find(id);
      if (it == impl_->transfers.end()) continue;
      // The result code was copied out earlier because removing the handle invalidates `msg`. The
      // erase comes last, as it frees the Transfer that `t` points to.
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
