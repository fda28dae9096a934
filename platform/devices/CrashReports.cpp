#include "platform/devices/CrashReports.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>

#if WS_HAVE_BACKWARD
#include <backward.hpp>
#endif

namespace devices {

namespace {

// Filled at install time: a signal handler must not build strings.
char gFolder[4096];
bool gInstalled = false;

void WriteReport(const char* reason) {
  char path[4200];
  std::snprintf(path, sizeof path, "%s/crash-%lld.txt", gFolder, static_cast<long long>(std::time(nullptr)));
  FILE* f = std::fopen(path, "w");
  if (!f) return;
  std::fprintf(f, "crash report\nreason: %s\n\n", reason);
#if WS_HAVE_BACKWARD
  backward::StackTrace st;
  st.load_here(64);
  backward::Printer printer;
  printer.address = true;
  printer.print(st, f);
#else
  std::fprintf(f, "(no stack trace support in this build)\n");
#endif
  std::fclose(f);
  std::fprintf(stderr, "crash report written to %s\n", path);
}

void OnSignal(int sig) {
  WriteReport(strsignal(sig));
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void OnTerminate() {
  const char* what = "uncaught exception";
  static char buf[512];
  if (auto e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      std::snprintf(buf, sizeof buf, "uncaught exception: %s", ex.what());
      what = buf;
    } catch (...) {
    }
  }
  WriteReport(what);
  std::signal(SIGABRT, SIG_DFL);
  std::abort();
}

}  // namespace

bool CrashReports::Install(const std::filesystem::path& dataDir) {
  std::string folder = dataDir.string();
  if (folder.size() >= sizeof gFolder) return false;
  std::memcpy(gFolder, folder.c_str(), folder.size() + 1);
  if (gInstalled) return true;
  gInstalled = true;
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(sig, OnSignal);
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
