// SIGTERM, SIGINT and SIGHUP end the program in order: the handler only notes the signal,
// and the player's frame loop sees it, quits, and the store is flushed on the way out.
#pragma once

namespace engine {

// Installs the handlers (once; later calls do nothing).
void InstallQuitSignals();
// The signal that asked to quit, or 0.
int QuitSignal();
// Forgets a noted signal (tests).
void ClearQuitSignal();

}  // namespace engine
