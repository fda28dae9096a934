// Every JSON value the store keeps: the theme status maps (two-list records) and the list and
// map records of the Serialization wrappers that the saved boards use.
#include <map>

#include "bench/fuzz/FuzzTarget.h"
#include "framework/effects/JsonUtil.h"
#include "framework/effects/Serialization.h"
#include "framework/themes/ThemeData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = AsText(data, size);
  // A theme map as the theme manager reads it, then a selection as a tap makes one.
  WaterSort::StatusMap defaults{{0, 1}, {1, 999}, {2, 300}};
  WaterSort::StatusMap map = WaterSort::ReadStatusMap(text, defaults, "fuzz");
  int32_t selected = WaterSort::SelectedOf(map);
  WaterSort::SelectIn(map, selected, 2);
  Serialization<int32_t, int32_t>::ToJson(map);
  Serialization<int32_t>::FromJson(text);
  Serialization<std::string, int32_t>::FromJson(text);
  JsonUtil::fromJson<std::map<std::string, int32_t>>(text);
  return 0;
}
