// One run of the real program on the headless backend, fed driver commands one at a time,
// for tests that decide each step from what the last dump showed.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One run of the program, fed one driver command at a time.
class Session {
 public:
  // `args`: more options for the program (such as "--lang", "Arabic").
  explicit Session(const std::filesystem::path& data, std::vector<std::string> args = {}) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      close(in[1]);
      close(out[0]);
      std::vector<std::string> all = {WS_PROGRAM, "--headless", "--seed", "7", "--data-dir", data.string(), "--script", "-"};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(WS_PROGRAM, argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~Session() {
    if (to_) fclose(to_);
    if (from_) fclose(from_);
    if (pid_ > 0) waitpid(pid_, &status_, 0);
  }
  bool Ok() const { return to_ && from_ && pid_ > 0; }

  // Sends one command and answers the driver's one-line reply.
  std::string Ask(const std::string& cmd) {
    fprintf(to_, "%s\n", cmd.c_str());
    fflush(to_);
    std::string line;
    char buf[4096];
    while (fgets(buf, sizeof buf, from_)) {
      line += buf;
      if (!line.empty() && line.back() == '\n') break;
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }
  nlohmann::json Dump() {
    std::string l = Ask("dump");
    if (l.rfind("ok {", 0) != 0) return nullptr;
    return nlohmann::json::parse(l.substr(3), nullptr, false);
  }
  void TapBottle(const nlohmann::json& water, int i) {
    auto t = water["touch"][static_cast<size_t>(i)];
    Ask("tap " + std::to_string(t[0].get<int>()) + " " + std::to_string(t[1].get<int>()));
  }
  // Waits until no bottle moves.
  nlohmann::json Settle() {
    nlohmann::json d;
    for (int i = 0; i < 40; ++i) {
      Ask("wait 100");
      d = Dump();
      if (!d["water"]["busy"].get<bool>()) break;
    }
    return d;
  }
  int Quit() {
    Ask("quit");
    fclose(to_);
    to_ = nullptr;
    waitpid(pid_, &status_, 0);
    pid_ = -1;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
  int status_ = 0;
};

