// Writes a buffer as a 16-bit PCM mono WAV file.
#pragma once

#include <filesystem>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// Returns the number of samples that had to be clamped to the 16-bit range (0 for a good clip).
size_t WriteWav(const std::filesystem::path& file, const Buffer& buf);

}  // namespace soundgen
