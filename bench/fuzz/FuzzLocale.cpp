// Locale files: "key = value" lines, then the placeholders filled as the label setters do.
#include "bench/fuzz/FuzzTarget.h"
#include "framework/lang/MutilLge.h"
#include "framework/lang/TextSetters.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto table = MutilLge::ParseLocale(AsText(data, size));
  for (const auto& [key, value] : table) {
    FormatPlaceholders(value, {"1", "two", "[color=#ff0000]"});
    FormatPlaceholders(key, {});
  }
  return 0;
}
