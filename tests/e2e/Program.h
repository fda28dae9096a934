// Runs the real program headless with a driver script and reads what it answered.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct ScriptRun {
  int code = -1;
  std::vector<std::string> lines;  // the driver's answers, one per command (stdout only)

  // The JSON of the n-th "ok {...}" answer of a dump command (counting from 0).
  nlohmann::json Dump(size_t n = 0) const {
    size_t seen = 0;
    for (const auto& l : lines) {
      if (l.rfind("ok {", 0) != 0) continue;
      if (seen++ == n) return nlohmann::json::parse(l.substr(3));
    }
    return nullptr;
  }
  bool Has(const std::string& line) const {
    for (const auto& l : lines) {
      if (l == line) return true;
    }
    return false;
  }
};

inline ScriptRun RunScript(const std::filesystem::path& dataDir, const std::string& script, const std::string& args = "") {
  auto file = dataDir.parent_path() / (dataDir.filename().string() + "-script.txt");
  std::filesystem::create_directories(dataDir);
  std::ofstream(file) << script;
  std::string cmd = std::string(WS_PROGRAM) + " --headless --seed 7 --data-dir " + dataDir.string() + " --script " +
                    file.string() + " " + args + " 2>/dev/null";
  ScriptRun run;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 8192> buf{};
  std::string line;
  while (fgets(buf.data(), buf.size(), pipe)) {
    line += buf.data();
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      run.lines.push_back(line);
      line.clear();
    }
  }
  int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
