// One run of the real program as a child process, fed driver commands one at a time, for tests
// that decide each step from what the last answer showed: commands go to its standard input,
// answers come from its standard output, its log goes to a file (or nowhere).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

class Session {
 public:
  struct Options {
    std::vector<std::string> args;               // every option of the program
    std::filesystem::path log = "/dev/null";     // where its standard error goes
    std::vector<std::string> env;                // "NAME=value" set for it
  };

  explicit Session(const Options& o) { Start(o); }
  // The headless program on the data folder `data`, reading driver commands, with a fixed seed
  // and `extra` options (such as "--lang", "Arabic").
  explicit Session(const std::filesystem::path& data, std::vector<std::string> extra = {}, int seed = 7) {
    Options o;
    o.args = {"--headless", "--seed", std::to_string(seed), "--data-dir", data.string(), "--script", "-"};
    o.args.insert(o.args.end(), extra.begin(), extra.end());
    Start(o);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  // Ends the input (the driver then quits) and waits; a program that does not end is killed.
  ~Session() {
    if (to_) fclose(to_);
    if (pid_ > 0 && Wait(30) == -1000) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (from_) fclose(from_);
  }
  bool Ok() const { return to_ && from_ && pid_ > 0; }

  void Tell(const std::string& cmd) {
    if (!to_) return;
    fprintf(to_, "%s\n", cmd.c_str());
    fflush(to_);
  }
  // Sends one command and answers the driver's reply line, however long (a dump is one line).
  std::string Ask(const std::string& cmd) {
    Tell(cmd);
    return ReadLine();
  }
  // Sends one command and answers every line up to and including its "ok" or "error" line
  // (`tree` prints lines before its answer).
  std::vector<std::string> Lines(const std::string& cmd) {
    Tell(cmd);
    std::vector<std::string> lines;
    while (from_) {
      std::string line = ReadLine();
      if (line.empty() && feof(from_)) break;
      lines.push_back(line);
      if (line.rfind("ok", 0) == 0 || line.rfind("error", 0) == 0) break;
    }
    return lines;
  }
  nlohmann::json Dump() {
    std::string l = Ask("dump");
    if (l.rfind("ok {", 0) != 0) return nullptr;
    return nlohmann::json::parse(l.substr(3), nullptr, false);
  }
  // Sends `quit`, ends the input and answers the exit code.
  int Quit() {
    Ask("quit");
    if (to_) fclose(to_);
    to_ = nullptr;
    return Wait();
  }
  void Signal(int sig) {
    if (pid_ > 0) kill(pid_, sig);
  }
  // The exit code, −signal when a signal ended it, or −1000 after `seconds` without an end.
  int Wait(double seconds = 60) {
    if (pid_ <= 0) return status_;
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) return -1000;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return status_;
  }

  // Whether the dump shows the window `name` open and visible.
  static bool Shows(const nlohmann::json& d, const std::string& name) {
    for (const auto& w : d["windows"]) {
      if (w["name"] == name && w["visible"].get<bool>()) return true;
    }
    return false;
  }
  // The window drawn on top, "" when none is.
  static std::string Top(const nlohmann::json& d) {
    return d.contains("topWindow") && d["topWindow"].is_string() ? d["topWindow"].get<std::string>() : "";
  }

 private:
  void Start(const Options& o) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      int err = open(o.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(err, 2);
      for (int fd : {in[0], in[1], out[0], out[1], err}) close(fd);
      for (const auto& e : o.env) putenv(const_cast<char*>(e.c_str()));
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<char*> argv{const_cast<char*>(WS_PROGRAM)};
      for (const auto& a : o.args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(WS_PROGRAM, argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  std::string ReadLine() {
    std::string line;
    char buf[8192];
    while (from_ && fgets(buf, sizeof buf, from_)) {
      line += buf;
      if (line.back() == '\n') break;
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }

  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
  int status_ = -1;
};
