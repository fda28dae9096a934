// The records of the seven text tables under "cfg/". Header names in the files
// are the member names shown in each schema.
#pragma once

#include <string>
#include <vector>

#include "framework/tables/TableSchema.h"
#include "platform/engine/Color.h"

// "Color": liquid colours of Water Sort.
class BottleColor : public TableBase {
 public:
  int32_t ID = 0;
  std::string Value;
  int32_t Key() const override { return ID; }
  static const TableSchema& Schema();

  // The parsed colour, cached; ID 0 is fully transparent. A colour text that
  // does not parse logs once and reads as transparent.
  engine::Color GetColor();
  // Whether the record's colour text parses (ID 0 always does).
  bool IsValidColor();

  bool LoadColor = false;
  engine::Color Color = engine::Color::Clear();
  bool ColorValid = false;
};

// "BoxColor": block colours of Block Merge.
class BoxColor : public TableBase {
 public:
  int32_t ID = 0;
  std::string Value;
  int32_t Key() const override { return ID; }
  static const TableSchema& Schema();
};

// "BoxNum": block number labels of Block Merge.
class BoxNum : public TableBase {
 public:
  int32_t ID = 0;
  std::string Data;
  int32_t Key() const override { return ID; }
  static const TableSchema& Schema();
};

// "Exp": player level thresholds.
class Exp : public TableBase {
 public:
  int32_t ID = 0;
  int32_t Exp = 0;
  int32_t Key() const override { return ID; }
  static const TableSchema& Schema();
};

// One bottle of a level layout: its slot values, top (the mouth) first.
class WaterData {
 public:
  std::vector<int32_t> Data;
};

// "levels/lvdata": water-sort levels.
class Levels : public TableBase {
 public:
  // Layers a bottle holds, so the most values one layout piece may carry.
  static constexpr int32_t kSlots = 4;
  // More bottles than this cannot be laid out on a phone screen; such a row is damaged.
  static constexpr int32_t kMaxCount = 32;

  int32_t ID = 0;
  int32_t Count = 0;
  std::string Desc;
  int32_t Column = 0;
  // Fewest pours the level generator's solver found; 0 when the table has no such column.
  int32_t Par = 0;
  int32_t Key() const override { return ID; }
  static const TableSchema& Schema();

  // The decoded `Desc`, one entry per filled bottle (bottle k = entry k), decoded on the first call
  // and kept. A record that is not a playable layout (see IsValidWater) logs once and decodes to
  // no bottles at all.
  const std::vector<::WaterData>& GetWater();
  // Whether the record is a playable layout: `Desc` is "|"-separated pieces of 1 to 4
  // ","-separated non-negative integers, no more pieces than `Count`, `Count` in 1..kMaxCount
  // and `Column` in 1..kMaxCount.
  bool IsValidWater();

  bool LoadWater = false;
  std::vector<::WaterData> WaterData;
};

// "sound": sound clips by name.
class Sound : public TableBase {
 public:
  int32_t ID = 0;
  std::string Name;
  std::string URL;
  int32_t Key() const override { return ID; }
  static const TableSchema& Schema();
};

// "Task": daily and cumulative tasks.
class Task : public TableBase {
 public:
  int32_t ID = 0;
  std::string Name;
  std::string Desc;
  int32_t bType = 0;
  int32_t StarNum = 0;
  int32_t IsDaily = 0;
  int32_t Reward = 0;
  int32_t IntParams = 0;
  std::string StrParams;
  int32_t UICoexist = 0;
  int32_t lv = 0;
  std::string achievement;
  int32_t Key() const override { return ID; }
  static const TableSchema& Schema();
};
