#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out) {
  CLI::App cli{WS_PRODUCT_NAME " - a water-sort puzzle collection", WS_APP_ID};
  cli.set_version_flag("--version", WS_VERSION);
  cli.add_flag("--headless", out.headless, "Run on the deterministic backend without a window");
  cli.add_option("--frames", out.frames, "Headless: run this many frames, flush the store and exit")->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", out.dataDir, "Folder for saves and reports (default: the XDG data folder)");
  cli.add_option("--resources", out.resources, "Folder of the game's resources (default: next to the program)");
  cli.add_option("--script", out.script, "Headless: automation commands from this file, or - for stdin");
  cli.add_option("--seed", out.seed, "Seed of the random source, for repeatable runs");
  cli.add_option("--lang", out.lang, "System language to report (English, German, Arabic, ...)");
  cli.add_option("--ads", out.ads, "Ad behaviour: fill or nofill")->check(CLI::IsMember({"fill", "nofill"}));
  cli.add_flag("--offline", out.offline, "Start without the game service");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  return std::nullopt;
}
