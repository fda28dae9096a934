// The program: parses the command line and starts the application.
#include <filesystem>

#include "app/AppOptions.h"
#include "app/AppRun.h"

int main(int argc, char** argv) {
  AppOptions options;
  if (auto exit = ParseAppOptions(argc, argv, options)) return *exit;
  std::error_code ec;
  auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  return RunApp(options, ec ? std::filesystem::current_path() : exe.parent_path());
}
