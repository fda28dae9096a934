// One fuzz target: the libFuzzer entry points. Under clang with WS_FUZZ the target links
// libFuzzer; otherwise FuzzMain.cpp drives the same entry points with seeded mutations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

// Bad input is the point of the run: its log lines would only slow it down.
inline void QuietLog() { engine::log::SetLevel(engine::log::Level::Off); }

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
