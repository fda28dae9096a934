#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <ctime>

std::optional<int64_t> ParseDate(const std::string& text) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
  if (y < 1970 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  tm.tm_hour = 12;
  std::time_t t = timegm(&tm);
  // timegm normalises 31 February into March: refuse days the month does not have.
  std::tm back{};
  gmtime_r(&t, &back);
  if (back.tm_mday != d) return std::nullopt;
  return static_cast<int64_t>(t) * 1000;
}

std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out) {
  CLI::App cli{WS_PRODUCT_NAME " - a water-sort puzzle collection", WS_APP_ID};
  cli.set_version_flag("--version", WS_VERSION);
  cli.add_flag("--headless", out.headless, "Run on the deterministic backend without a window");
  // An empty name would quietly mean the default folder or no script at all.
  CLI::Validator named([](std::string& v) { return v.empty() ? std::string("an empty name is not allowed") : std::string(); },
                       "NAME");
  cli.add_option("--frames", out.frames, "Run this many frames, flush the store and exit")
      ->check(CLI::Validator(
          [](std::string& v) {
            // CLI::Range's check and message, without the string streams it builds them with.
            int64_t n = -1;
            bool ok = CLI::detail::lexical_cast(v, n) && n >= 0 && n <= kMaxFrames;
            return ok ? std::string() : "Value " + v + " not in range 0 to " + std::to_string(kMaxFrames);
          },
          "INT in [0 - " + std::to_string(kMaxFrames) + "]"));
  cli.add_option("--data-dir", out.dataDir, "Folder for saves and reports (default: the XDG data folder)")->check(named);
  cli.add_option("--resources", out.resources, "Folder of the game's resources (default: next to the program)")->check(named);
  cli.add_option("--script", out.script, "Headless: automation commands from this file, or - for stdin")->check(named);
  cli.add_option("--seed", out.seed, "Seed of the random source, for repeatable runs");
  cli.add_option("--lang", out.lang, "System language to report (English, German, Arabic, ...)");
  cli.add_option("--ads", out.ads, "Ad behaviour: fill or nofill")->check(CLI::IsMember({"fill", "nofill"}));
  cli.add_flag("--offline", out.offline, "Start without the game service");
  cli.add_option("--date", out.date, "Pin the device clock to noon (UTC) of this day, YYYY-MM-DD, for repeatable runs")
      ->check([](const std::string& d) { return ParseDate(d) ? std::string() : std::string("expected YYYY-MM-DD"); });
  // Not in the help: the crash-report tests make the real program die this way.
  cli.add_option("--fault", out.fault)->group("")->check(CLI::IsMember({"signal", "throw"}));
  // Not in the help: the start-up benchmark times the run up to this mark on standard output.
  cli.add_flag("--mark-first-frame", out.markFirstFrame)->group("");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  return std::nullopt;
}
