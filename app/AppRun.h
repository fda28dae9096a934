// Starts the application on a backend and runs its frame loop.
#pragma once

#include <filesystem>

#include "app/AppOptions.h"

// Runs the application; answers the process exit code.
int RunApp(const AppOptions& options, const std::filesystem::path& executableDir);
