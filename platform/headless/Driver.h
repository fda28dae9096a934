// The automation driver: reads one command per line and answers each with one
// line "ok ..." or "error ...". Commands that need the layers above (the bus,
// the window tree, the board dump, screenshots) go through hooks the app sets.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/HeadlessPlayer.h"

namespace engine {

struct DriverHooks {
  // Clicks the object at a "/"-separated path; answers an empty text or the reason it could not.
  std::function<std::string(const std::string& path)> click;
  // Sends a bus message by name with int or text arguments; answers the result's text view or
  // "none", or sets `error` when the message cannot be sent.
  std::function<std::string(const std::string& name, const std::vector<std::string>& args, std::string& error)> send;
  // The object tree of one window (or all when empty), one object per line; sets `error` when the window is unknown.
  std::function<std::string(const std::string& window, std::string& error)> tree;
  // The state as one JSON document.
  std::function<std::string()> dump;
  // Renders the current frame to a PNG; answers an empty text or the reason it failed.
  std::function<std::string(const std::string& file)> screenshot;
};

class Driver {
 public:
  // Bounds of one command, so a typo cannot run for ever: an hour of frame time per wait, a
  // minute per drag, and coordinates well beyond any screen.
  static constexpr double kMaxWaitMs = 3'600'000;
  static constexpr double kMaxDragMs = 60'000;
  static constexpr double kMaxCoordinate = 100'000;

  Driver(HeadlessPlayer& player, DriverHooks hooks, std::ostream& out);

  // Runs one command line. Answers false once `quit` has run.
  bool Execute(std::string_view line);
  // Runs every line of the stream until `quit` or its end; the end quits too.
  void Run(std::istream& in);

 private:
  void Ok(std::string_view text);
  void Fail(std::string_view text);
  void Quit();

  HeadlessPlayer& player_;
  DriverHooks hooks_;
  std::ostream& out_;
  bool quitted_ = false;
};

// Splits a command line at blanks; a "#" starts a comment.
std::vector<std::string> SplitCommand(std::string_view line);

}  // namespace engine
