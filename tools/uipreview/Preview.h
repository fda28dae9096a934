// The UI preview: one component of a UI package on a stage of its own, its texts
// localized in a chosen language, drawn off-screen into a PNG, and a list of the
// text fields that do not fit or are not localization keys.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace uipreview {

// "--page [PATH:]CONTROLLER=PAGE": a controller of the component (or of the object at
// PATH below it) switched to a page given by name or index. In paths, a number picks the
// child at that index (list items), and a leading "^" starts at the component beneath.
struct PageChoice {
  std::string path;
  std::string controller;
  std::string page;
};

// "--text PATH=KEY[|ARG...]": the text field (or button) at PATH shows the translation
// of KEY with {0}, {1} ... filled by the arguments; "\n" in an argument is a line break.
struct TextChoice {
  std::string path;
  std::string key;
  std::vector<std::string> args;
};

struct Request {
  std::string package;
  std::string component;
  std::filesystem::path output;
  std::filesystem::path resources;
  // Package folders loaded before the component is made, for packages kept outside
  // resources/UI (the style sheet of docs/visual-style.md).
  std::vector<std::filesystem::path> packageDirs;
  // Packages under resources/UI loaded first, for components that use parts of others.
  std::vector<std::string> loads;
  // One of the 13 language names ("Arabic") or locale file codes ("ar").
  std::string language = "English";
  std::vector<PageChoice> pages;
  std::vector<TextChoice> texts;
  // "Package/Component" drawn full-screen beneath, so a dialog is seen over its window.
  std::string under;
  // A transition of the component played before the picture is taken.
  std::string transition;
  // Seconds of frame time run before the picture; by default half a second, or with a
  // transition to its end.
  std::optional<float> seconds;
  bool tree = false;
};

struct Report {
  bool rendered = false;
  std::string error;
  // One line per text field that overflows its box, shrinks hard, or is no key.
  std::vector<std::string> problems;
  std::string tree;
};

std::optional<PageChoice> ParsePage(const std::string& spec);
std::optional<TextChoice> ParseText(const std::string& spec);
// The language name for a name or a locale file code; empty when it is neither.
std::string LanguageName(const std::string& nameOrCode);

Report Render(const Request& request);

}  // namespace uipreview
