// Table text: every record type parses the same input (header, member names, rows, base64).
#include "bench/fuzz/FuzzTarget.h"
#include "framework/tables/LoadLocalTable.h"
#include "framework/tables/TableRecords.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = AsText(data, size);
  for (const TableSchema* schema : {&BottleColor::Schema(), &BoxColor::Schema(), &BoxNum::Schema(), &Exp::Schema(),
                                    &Levels::Schema(), &Sound::Schema(), &Task::Schema()}) {
    auto records = LoadLocalTable::ProcessText(*schema, "fuzz", text);
    if (!records) continue;
    // What the games do with the records next: decode the layouts, parse the colours.
    for (auto& r : *records) {
      r->Key();
      if (auto* level = dynamic_cast<Levels*>(r.get())) level->IsValidWater();
      if (auto* colour = dynamic_cast<BottleColor*>(r.get())) colour->GetColor();
    }
  }
  return 0;
}
