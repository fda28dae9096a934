#include "platform/devices/CrashReports.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <unwind.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace devices {

namespace {

// Everything the handler needs, prepared at install time: a handler must not allocate.
char gFolder[4096];
char gVersion[64] = "unknown";
bool gInstalled = false;
std::atomic<bool> gWriting{false};
char gAltStack[64 * 1024];

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

// The return addresses of the stack, through the unwinder linked into the program. glibc's
// backtrace would first open the shared unwinder library, which a program with the C++
// runtime built in has not loaded. The first frame, this function's own, is left out.
struct Frames {
  void** out;
  int max;
  int n;
};

_Unwind_Reason_Code CollectFrame(_Unwind_Context* context, void* arg) {
  auto* f = static_cast<Frames*>(arg);
  uintptr_t ip = _Unwind_GetIP(context);
  if (ip == 0) return _URC_END_OF_STACK;
  if (f->n >= 0) f->out[f->n] = reinterpret_cast<void*>(ip);
  return ++f->n < f->max ? _URC_NO_REASON : _URC_END_OF_STACK;
}

int Backtrace(void** out, int max) {
  Frames f{out, max, -1};
  _Unwind_Backtrace(CollectFrame, &f);
  return std::max(f.n, 0);
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "Segmentation fault";
    case SIGABRT: return "Aborted";
    case SIGFPE: return "Floating point exception";
    case SIGILL: return "Illegal instruction";
    case SIGBUS: return "Bus error";
  }
  return "Fatal signal";
}

// A fixed buffer that formats text and numbers without the C library's formatting functions.
class Line {
 public:
  Line& Text(const char* s) { return Text(s, std::strlen(s)); }
  Line& Text(const char* s, size_t n) {
    n = std::min(n, sizeof buf_ - 1 - used_);
    std::memcpy(buf_ + used_, s, n);
    used_ += n;
    buf_[used_] = '\0';
    return *this;
  }
  Line& Number(unsigned long long v, int width = 0) {
    char digits[24];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (n < width && n < static_cast<int>(sizeof digits)) digits[n++] = '0';
    char out[24];
    for (int k = 0; k < n; ++k) out[k] = digits[n - 1 - k];
    return Text(out, static_cast<size_t>(n));
  }
  const char* Data() const { return buf_; }
  size_t Size() const { return used_; }

 private:
  char buf_[4400] = {};
  size_t used_ = 0;
};

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void Write(int fd, const Line& line) { WriteAll(fd, line.Data(), line.Size()); }

// Unix seconds as "YYYY-MM-DD HH:MM:SS UTC", by the civil-from-days rule (no gmtime: it may lock).
void AppendUtc(Line& line, long long secs) {
  long long days = secs / 86400, rem = secs % 86400;
  if (rem < 0) {
    rem += 86400;
    --days;
  }
  long long z = days + 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long y = yoe + era * 400;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  long long d = doy - (153 * mp + 2) / 5 + 1;
  long long m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  line.Number(static_cast<unsigned long long>(y), 4).Text("-").Number(m, 2).Text("-").Number(d, 2).Text(" ");
  line.Number(rem / 3600, 2).Text(":").Number(rem / 60 % 60, 2).Text(":").Number(rem % 60, 2).Text(" UTC");
}

// Opens a report name nobody has used: the time to the nanosecond, the process, and a count.
int OpenReport(Line& path, const timespec& now) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    path = Line();
    path.Text(gFolder).Text("/crash-").Number(static_cast<unsigned long long>(now.tv_sec), 10).Text("-");
    path.Number(static_cast<unsigned long long>(now.tv_nsec), 9).Text("-").Number(static_cast<unsigned long long>(::getpid()));
    if (attempt > 0) path.Text("-").Number(attempt);
    path.Text(".txt");
    int fd = ::open(path.Data(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void WriteReport(const char* reason, const char* detail) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  Line path;
  int fd = OpenReport(path, now);
  if (fd < 0) return;
  Line head;
  head.Text("crash report\nreason: ").Text(reason);
  if (detail && *detail) head.Text(": ").Text(detail);
  head.Text("\nversion: ").Text(gVersion).Text("\ntime: ");
  AppendUtc(head, now.tv_sec);
  head.Text(" (unix ").Number(static_cast<unsigned long long>(now.tv_sec)).Text(")\npid: ");
  head.Number(static_cast<unsigned long long>(::getpid())).Text("\n\nlast log lines:\n");
  Write(fd, head);
  static char tail[32 * 256];
  size_t tailSize = engine::log::CopyTail(tail, sizeof tail);
  WriteAll(fd, tail, tailSize);
  static const char kStack[] = "\nstack:\n";
  WriteAll(fd, kStack, sizeof kStack - 1);
  void* frames[64];
  int n = Backtrace(frames, 64);
  ::backtrace_symbols_fd(frames, n, fd);
  ::fsync(fd);
  ::close(fd);
  Line told;
  told.Text("crash report written to ").Text(path.Data()).Text("\n");
  Write(STDERR_FILENO, told);
}

void OnSignal(int sig) {
  // The disposition is back to the default (SA_RESETHAND): raising again ends the process
  // with the same signal, and a second fault while writing ends it at once.
  if (!gWriting.exchange(true)) WriteReport(SignalName(sig), nullptr);
  ::raise(sig);
}

void OnTerminate() {
  static char what[512];
  const char* detail = "";
  if (auto e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      std::strncpy(what, ex.what(), sizeof what - 1);
      detail = what;
    } catch (...) {
      detail = "not a std::exception";
    }
  }
  if (!gWriting.exchange(true)) WriteReport("uncaught exception", detail);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  ::sigaction(SIGABRT, &dfl, nullptr);
  std::abort();
}

}  // namespace

bool CrashReports::Install(const std::filesystem::path& dataDir, std::string_view version) {
  std::string folder = dataDir.string();
  if (folder.size() >= sizeof gFolder - 100) return false;
  std::memcpy(gFolder, folder.c_str(), folder.size() + 1);
  if (!version.empty()) {
    size_t n = std::min(version.size(), sizeof gVersion - 1);
    std::memcpy(gVersion, version.data(), n);
    gVersion[n] = '\0';
  }
  if (gInstalled) return true;
  gInstalled = true;
  // The unwinder finds the program's frame tables at its first walk: done here, not in the handler.
  void* warm[4];
  Backtrace(warm, 4);
  // A stack overflow leaves no stack for the handler: give it one of its own.
  stack_t alt{};
  alt.ss_sp = gAltStack;
  alt.ss_size = sizeof gAltStack;
  ::sigaltstack(&alt, nullptr);
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sa.sa_flags = SA_RESETHAND | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  for (int sig : kSignals) ::sigaction(sig, &sa, nullptr);
  std::set_terminate(OnTerminate);
  return true;
}

std::vector<std::filesystem::path> CrashReports::Existing(const std::filesystem::path& dataDir) {
  std::vector<std::filesystem::path> found;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dataDir, ec)) {
    auto name = e.path().filename().string();
    if (name.rfind("crash-", 0) == 0 && e.path().extension() == ".txt") found.push_back(e.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace devices
