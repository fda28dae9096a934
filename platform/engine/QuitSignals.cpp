#include "platform/engine/QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace engine {

namespace {

volatile std::sig_atomic_t g_signal = 0;

extern "C" void NoteQuitSignal(int sig) { g_signal = sig; }

}  // namespace

void InstallQuitSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = NoteQuitSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a driver blocked reading its script wakes up and sees the signal.
  action.sa_flags = 0;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

int QuitSignal() { return g_signal; }

void ClearQuitSignal() { g_signal = 0; }

}  // namespace engine
