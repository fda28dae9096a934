// ws_uipreview: draws one component of a UI package into a PNG, in a chosen language.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

#include "tools/uipreview/Preview.h"

// Turns the command line into a Request, renders it and prints the outcome. A malformed page or
// text choice, or an error from Render, exits with 2; text problems give 1 under --strict;
// otherwise the result is 0.
int main(int argc, char** argv) {
  uipreview::Request req;
  req.resources = WS_RESOURCES_DIR;
  std::vector<std::string> pages, texts;
  // A negative value stands for "not given", so --time 0 remains a valid request.
  float seconds = -1;
  bool strict = false;

  CLI::App cli{"Renders one component of a UI package at 720 x 1280 into a PNG", "ws_uipreview"};
  cli.add_option("package", req.package, "Package folder under resources/UI, e.g. WaterSort")->required();
  cli.add_option("component", req.component, "Component of the package, e.g. MainWnd")->required();
  cli.add_option("-o,--out", req.output, "PNG file to write")->required();
  cli.add_option("--lang", req.language,
                 "Language name (English, Arabic, ChineseSimplified, ...) or file code (en, ar, zh-CHS)");
  cli.add_option("--page", pages,
                 "[PATH:]CONTROLLER=PAGE, e.g. redstatus=1 or list/2:model=2; a PATH starting with ^ is in the --under "
                 "component (repeatable)");
  cli.add_option("--text", texts, "PATH=KEY[|ARG...]: a text field shows KEY translated and filled (repeatable)");
  cli.add_option("--under", req.under, "Package/Component drawn full-screen beneath, e.g. WaterSort/MainWnd");
  cli.add_option("--play", req.transition, "Transition to play first, e.g. up_in");
  cli.add_option("--time", seconds, "Seconds of frame time before the picture (default 0.5, or the transition's end)");
  cli.add_option("--resources", req.resources, "Resources folder (default: the project's)");
  cli.add_option("--package-dir", req.packageDirs, "A package folder outside resources/UI to load first (repeatable)");
  cli.add_option("--load", req.loads, "A package under resources/UI to load first, e.g. WaterSort (repeatable)");
  cli.add_flag("--tree", req.tree, "Print the object tree of the component");
  cli.add_flag("--strict", strict, "Exit 1 when a text field overflows, shrinks hard or is no key");
  // On a parse error or a help request this macro returns from main with the library's own exit
  // code. The bound variables hold their final values only after it.
  CLI11_PARSE(cli, argc, argv);

  // Choices are parsed before anything is drawn, so a malformed one stops the run without touching
  // the output file. Their order is kept, and Render applies them in that order.
  for (const auto& p : pages) {
    auto c = uipreview::ParsePage(p);
    if (!c) {
      std::cerr << "ws_uipreview: --page takes [PATH:]CONTROLLER=PAGE, not " << p << "\n";
      return 2;
    }
    req.pages.push_back(*c);
  }
  for (const auto& t : texts) {
    auto c = uipreview::ParseText(t);
    if (!c) {
      std::cerr << "ws_uipreview: --text takes PATH=KEY[|ARG...], not " << t << "\n";
      return 2;
    }
    req.texts.push_back(*c);
  }
  // Left unset, the field lets Render pick half a second or the transition's length.
  if (seconds >= 0) req.seconds = seconds;
  // Off-screen drawing needs no display; an unset driver makes SDL probe for one.
  setenv("SDL_VIDEODRIVER", "dummy", 0);

  // The video driver variable has to be set before this call, which does the drawing. A value
  // already in the environment is kept.
  uipreview::Report report = uipreview::Render(req);
  if (!report.error.empty()) {
    std::cerr << "ws_uipreview: " << report.error << "\n";
    return 2;
  }
  if (req.tree) std::cout << report.tree;
  // Problems go to standard output with the result, while errors that prevent a picture go to
  // standard error.
  for (const auto& p : report.problems) std::cout << "problem: " << p << "\n";
  // The lookup prints the full name even if a code such as "ar" was given; it cannot be empty
  // here, since Render has accepted the language.
  std::cout << "wrote " << req.output.string() << " (" << req.package << "/" << req.component << ", "
            << uipreview::LanguageName(req.language) << ", " << report.problems.size() << " problems)\n";
  return strict && !report.problems.empty() ? 1 : 0;
}
