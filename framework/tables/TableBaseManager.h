// The base of a table manager: loads its table on first use, indexes the records by key.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/Singletons.h"
#include "framework/tables/LoadLocalTable.h"

class TableBaseManager {
 public:
  virtual ~TableBaseManager() = default;

  virtual bool Open() const { return false; }
  virtual std::string_view GetTableName() const = 0;
  // The record type the loader fills.
  virtual const TableSchema& GetTableType() const = 0;
  // The records in file order, loading them on the first call; null when there are none.
  virtual const TableRecords* GetData();
  virtual void SetDataMap();
  // The record with this key, or null. (Each manager also offers a typed static GetSingleData.)
  TableBase* GetSingleData(int32_t key);
  bool IsFilter() const { return !array.has_value(); }

  std::optional<TableRecords> array;
  std::unordered_map<int32_t, int32_t> mKeyItemMap;
};

// A concrete manager: a lazily created singleton with typed shortcuts.
template <typename Self, typename Record>
class TableManager : public TableBaseManager {
 public:
  static Self& instance() {
    auto& slot = Slot();
    if (!slot) {
      slot = std::make_unique<Self>();
      Singletons::OnCreated([] { Slot().reset(); });
    }
    return *slot;
  }

  bool Open() const override { return true; }
  const TableSchema& GetTableType() const override { return Record::Schema(); }

  static Record* GetSingleData(int32_t key) {
    return static_cast<Record*>(instance().TableBaseManager::GetSingleData(key));
  }

  // Every record in file order (empty when the table has none).
  static const std::vector<Record*>& GetDatas() {
    Self& self = instance();
    const TableRecords* records = self.GetData();
    if (!records) self.typed_.clear();
    return self.typed_;
  }

  void SetDataMap() override {
    TableBaseManager::SetDataMap();
    typed_.clear();
    if (array) {
      for (auto& r : *array) typed_.push_back(static_cast<Record*>(r.get()));
    }
  }

 private:
  static std::unique_ptr<Self>& Slot() {
    static std::unique_ptr<Self> slot;
    return slot;
  }
  std::vector<Record*> typed_;
};
