// Every text key the code hands to a label and every key a UI package writes
// has a line in the master list (and so, by the locale files' own test, in all 13 files).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = WS_SOURCE_DIR;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::set<std::string> MasterKeys() {
  std::set<std::string> keys;
  std::istringstream in(ReadFile(kRoot / "tools/locales/keys.tsv"));
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) keys.insert(line.substr(0, line.find('\t')));
  return keys;
}

// A text in the source script of the keys: any byte of a multi-byte character.
bool HasNonAscii(const std::string& s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return true;
  }
  return false;
}

// Literal keys the code passes to the localization: the text setters, titles and lookups.
TEST(KeysUsed, EveryKeyTheCodeLooksUpIsListed) {
  const std::set<std::string> keys = MasterKeys();
  const std::regex call(
      R"re((?:MText|MTextFormat)\s*\([^,;]+,\s*"([^"]+)"|(?:SetTitle|SetTitleFormat|ShowTip|SetTip)\s*\(\s*"([^"]+)"|GetValue\s*\(\s*"([^"]+)"|\bTr\s*\(\s*"([^"]+)")re");
  std::vector<std::string> missing;
  int found = 0;
  for (const char* dir : {"framework", "shell", "games", "progression", "services"}) {
    for (const auto& e : fs::recursive_directory_iterator(kRoot / dir)) {
      if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
      std::string text = ReadFile(e.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
        for (size_t g = 1; g < it->size(); ++g) {
          if (!(*it)[g].matched) continue;
          std::string key = (*it)[g].str();
          ++found;
          if (!keys.count(key)) missing.push_back(fs::relative(e.path(), kRoot).string() + ": " + key);
        }
      }
    }
  }
  EXPECT_GT(found, 50);  // the scan itself must keep finding the calls
  for (const auto& m : missing) ADD_FAILURE() << "key not in tools/locales/keys.tsv: " << m;
}

void CollectTexts(const nlohmann::json& node, std::vector<std::string>& out) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if ((it.key() == "text" || it.key() == "title") && it->is_string()) out.push_back(it->get<std::string>());
      CollectTexts(*it, out);
    }
  } else if (node.is_array()) {
    for (const auto& child : node) CollectTexts(child, out);
  }
}

// Package texts in the keys' script are keys; numbers and symbols are shown as written.
TEST(KeysUsed, EveryKeyAPackageWritesIsListed) {
  const std::set<std::string> keys = MasterKeys();
  int packages = 0;
  for (const auto& dir : fs::directory_iterator(kRoot / "resources/UI")) {
    auto file = dir.path() / "package.json";
    if (!fs::exists(file)) continue;
    ++packages;
    auto doc = nlohmann::json::parse(ReadFile(file), nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << file;
    std::vector<std::string> texts;
    CollectTexts(doc, texts);
    for (const auto& t : texts) {
      if (HasNonAscii(t) && !keys.count(t)) ADD_FAILURE() << dir.path().filename().string() << ": text \"" << t << "\" is not a key";
    }
  }
  EXPECT_GE(packages, 3);
}

}  // namespace
