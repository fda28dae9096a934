/*
 * Turns text commands into input and frames on the HeadlessPlayer, and into calls of the hooks.
 * Run feeds lines to Execute, which splits them, checks the arguments before anything is touched,
 * acts, and then answers through Ok or Fail. Frames pass only while a command runs them, so a
 * script plays out the same however slowly its lines arrive. Once quitted_ is set, Execute does
 * nothing more.
 */
#include "platform/headless/Driver.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>

#include <unistd.h>

namespace engine {

namespace {

// The whole word must be the number: "12px" leaves ptr short of the end and fails. from_chars also
// reads "inf" and "nan", which isfinite turns away before they reach a comparison or a cast.
bool ToNumber(const std::string& s, double& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

constexpr double kFrameMs = 1000.0 / HeadlessPlayer::kFramesPerSecond;

// Writes `text` to a temporary name beside `file` and renames it into place, so a reader that
// opens `file` once the answer is out sees the whole document, never a part of it.
std::string WriteWhole(const std::string& file, const std::string& text) {
  // The process id keeps two programs writing the same file from sharing a temporary. It lies in
  // the same folder because rename does not work across file systems.
  std::string temp = file + ".part-" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::trunc | std::ios::binary);
    out << text << '\n';
    // Closed before the test, since buffered text may reach the disk, and fail there, only at this
    // point.
    out.close();
    if (out.fail()) {
      std::remove(temp.c_str());
      return "cannot write " + file;
    }
  }
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    std::remove(temp.c_str());
    return "cannot write " + file;
  }
  return {};
}

// Prints a limit without the six decimals std::to_string gives a double: 100000, not
// 100000.000000.
std::string Whole(double v) { return std::to_string(static_cast<int64_t>(v)); }

}  // namespace

// There is no quoting, so an argument cannot hold a blank or a '#'. The '#' also cuts inside a
// word: "tap 10 20#x" gives "tap", "10", "20".
std::vector<std::string> SplitCommand(std::string_view line) {
  if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Blanks at the end of the line leave i equal to start, and no empty word is added.
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

// The player and the stream are kept by reference and must outlive the driver.
Driver::Driver(HeadlessPlayer& player, DriverHooks hooks, std::ostream& out)
    : player_(player), hooks_(std::move(hooks)), out_(out) {}

// Flushed at once, because a program driving this through a pipe waits for the answer before it
// sends its next line.
void Driver::Ok(std::string_view text) {
  out_ << "ok";
  if (!text.empty()) out_ << ' ' << text;
  out_ << '\n' << std::flush;
}

void Driver::Fail(std::string_view text) { out_ << "error " << text << '\n' << std::flush; }

void Driver::Quit() {
  player_.NotifyQuit();
  quitted_ = true;
}

// A failed command still answers true, hence the "return Fail(...), true" form; false is kept for
// the end of the session. Blank and comment lines get no answer at all.
bool Driver::Execute(std::string_view line) {
  if (quitted_) return false;
  auto w = SplitCommand(line);
  if (w.empty()) return true;
  const std::string& cmd = w[0];
  // Wants exactly `count` arguments, so one too many is a usage error as well. It fills n, which
  // onScreen reads by index, so it has to succeed first.
  auto numbers = [&](size_t count, std::vector<double>& out) {
    if (w.size() != count + 1) return false;
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
      if (!ToNumber(w[i + 1], out[i])) return false;
    }
    return true;
  };
  std::vector<double> n;

  auto onScreen = [&](std::initializer_list<size_t> at) {
    for (size_t i : at) {
      if (std::abs(n[i]) > kMaxCoordinate) return false;
    }
    return true;
  };
  const std::string coordinateLimit = "coordinates are at most " + Whole(kMaxCoordinate) + " away from 0";

  if (cmd == "wait") {
    if (!numbers(1, n) || n[0] < 0) return Fail("usage: wait MS"), true;
    if (n[0] > kMaxWaitMs) return Fail("wait " + w[1] + ": at most " + Whole(kMaxWaitMs) + " ms at a time"), true;
    // Runs whole frames, rounding up: "wait 20" at 16.67 ms a frame runs two, and "wait 0" none.
    player_.RunFor(n[0]);
    Ok("wait " + w[1]);
  } else if (cmd == "tap") {
    if (!numbers(2, n)) return Fail("usage: tap X Y"), true;
    if (!onScreen({0, 1})) return Fail("tap: " + coordinateLimit), true;
    Vector2 p{static_cast<float>(n[0]), static_cast<float>(n[1])};
    // Down and up get a frame each, so the scene sees the finger resting before it is lifted.
    player_.FingerDown(p);
    player_.Step();
    player_.FingerUp(p);
    player_.Step();
    Ok("tap " + w[1] + " " + w[2]);
  } else if (cmd == "drag") {
    if (!numbers(5, n) || n[4] < 0) return Fail("usage: drag X1 Y1 X2 Y2 MS"), true;
    if (!onScreen({0, 1, 2, 3})) return Fail("drag: " + coordinateLimit), true;
    if (n[4] > kMaxDragMs) return Fail("drag: at most " + Whole(kMaxDragMs) + " ms"), true;
    Vector2 from{static_cast<float>(n[0]), static_cast<float>(n[1])};
    Vector2 to{static_cast<float>(n[2]), static_cast<float>(n[3])};
    // Bounded above, so the step count fits an int without a truncating cast.
    int steps = std::max(1, static_cast<int>(std::lround(n[4] / kFrameMs)));
    // "drag 0 0 300 0 500" makes 500 / 16.67 = 30 moves of 10 pixels, a frame each, plus one frame
    // for the press and one for the release. The last move has the fraction 1 and so lands on the
    // end point. With 0 ms there is still one move.
    player_.FingerDown(from);
    player_.Step();
    for (int i = 1; i <= steps; ++i) {
      player_.FingerMove(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
      player_.Step();
    }
    player_.FingerUp(to);
    player_.Step();
    Ok("drag");
  } else if (cmd == "key") {
    if (w.size() != 2 || w[1] != "back") return Fail("usage: key back"), true;
    player_.PressBack();
    player_.Step();
    Ok("key back");
  } else if (cmd == "click") {
    if (w.size() != 2) return Fail("usage: click PATH"), true;
    if (!hooks_.click) return Fail("click is not available"), true;
    std::string why = hooks_.click(w[1]);
    if (!why.empty()) return Fail(why), true;
    // Runs a frame so that the next command sees what the click changed; a refused click runs
    // none.
    player_.Step();
    Ok("click " + w[1]);
  } else if (cmd == "send") {
    if (w.size() < 2) return Fail("usage: send NAME [ARGS...]"), true;
    if (!hooks_.send) return Fail("send is not available"), true;
    std::string error;
    std::string result = hooks_.send(w[1], std::vector<std::string>(w.begin() + 2, w.end()), error);
    // The error text decides, not the result: an empty result is a plain "ok". The driver runs no
    // frame here, so a script that needs one adds a wait.
    if (!error.empty()) return Fail(error), true;
    Ok(result);
  } else if (cmd == "tree") {
    if (w.size() > 2) return Fail("usage: tree [WINDOW]"), true;
    if (!hooks_.tree) return Fail("tree is not available"), true;
    std::string error;
    std::string text = hooks_.tree(w.size() == 2 ? w[1] : std::string(), error);
    if (!error.empty()) return Fail(error), true;
    // The tree comes before its answer, so a reader collects lines up to "ok tree". The added line
    // feed keeps that answer at the start of a line.
    out_ << text;
    if (!text.empty() && text.back() != '\n') out_ << '\n';
    Ok("tree");
  } else if (cmd == "dump") {
    if (w.size() > 2) return Fail("usage: dump [FILE]"), true;
    if (!hooks_.dump) return Fail("dump is not available"), true;
    std::string json = hooks_.dump();
    if (w.size() == 2) {
      // The answer follows the rename, so the file is complete once "ok dump" is read.
      std::string why = WriteWhole(w[1], json);
      if (!why.empty()) return Fail(why), true;
      Ok("dump " + w[1]);
    } else {
      Ok(json);
    }
  } else if (cmd == "screenshot") {
    if (w.size() != 2) return Fail("usage: screenshot FILE.png"), true;
    if (!hooks_.screenshot) return Fail("screenshot is not available"), true;
    std::string why = hooks_.screenshot(w[1]);
    if (!why.empty()) return Fail(why), true;
    Ok("screenshot " + w[1]);
  } else if (cmd == "quit") {
    if (w.size() != 1) return Fail("usage: quit"), true;
    Quit();
    Ok("quit");
    return false;
  } else {
    Fail("unknown command " + cmd);
  }
  return true;
}

void Driver::Run(std::istream& in) {
  std::string line;
  // A quit signal also ends the script: reading wakes up from it, a running wait stops at it.
  while (!quitted_ && !player_.TakeQuitSignal() && std::getline(in, line)) Execute(line);
  // Covers the end of the input and the quit signal. After a quit command the player has already
  // been told, and the test keeps it from being told twice.
  if (!quitted_) Quit();
}

}  // namespace engine
