// The seven table managers, each a lazy singleton over one table of "cfg/".
#pragma once

#include <string>
#include <string_view>

#include "framework/bignum/BigData.h"
#include "framework/tables/TableBaseManager.h"
#include "framework/tables/TableRecords.h"
#include "platform/engine/Resources.h"

class BottleColorManager final : public TableManager<BottleColorManager, BottleColor> {
 public:
  std::string_view GetTableName() const override { return "Color"; }
};

class BoxColorManager final : public TableManager<BoxColorManager, BoxColor> {
 public:
  std::string_view GetTableName() const override { return "BoxColor"; }
  // The colour of the record with key score.GetIndex() modulo the record count (not cached).
  static engine::Color GetColor(const BigData& score);
};

class BoxNumManager final : public TableManager<BoxNumManager, BoxNum> {
 public:
  std::string_view GetTableName() const override { return "BoxNum"; }
  // The label of the record with key score.GetIndex(); empty when there is none.
  static std::string GetValue(const BigData& score);
};

class ExpManager final : public TableManager<ExpManager, Exp> {
 public:
  std::string_view GetTableName() const override { return "Exp"; }
};

class LevelsManager final : public TableManager<LevelsManager, Levels> {
 public:
  std::string_view GetTableName() const override { return "levels/lvdata"; }
};

class SoundManager final : public TableManager<SoundManager, Sound> {
 public:
  std::string_view GetTableName() const override { return "sound"; }
  using TableManager::GetSingleData;
  // The clip of the first record named `str`; null when none matches or its file is not audio.
  static const engine::AudioClip* GetSingleData(std::string_view str);
};

class TaskManager final : public TableManager<TaskManager, Task> {
 public:
  std::string_view GetTableName() const override { return "Task"; }
};
