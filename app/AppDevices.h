// Sets up the device stand-ins at start: settings, data folder, offline switch.
#pragma once

#include <filesystem>

#include "app/AppOptions.h"
#include "platform/engine/Resources.h"

void ConfigureDevices(const AppOptions& options, const std::filesystem::path& dataDir, const engine::Resources& resources);
