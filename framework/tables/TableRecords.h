// The records of the seven text tables under "cfg/". Header names in the files
// are the member names shown in each schema.
#pragma once

#include <string>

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

// "levels/lvdata": water-sort levels.
class Levels : public TableBase {
 public:
  int32_t ID = 0;
  int32_t Count = 0;
  std::string Desc;
  int32_t Column = 0;
  int32_t Key() const override { return ID; }
  static const TableSchema& Schema();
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
