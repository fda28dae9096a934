/*
 * Loads a table on first access and finds records by key through a map of positions; a load that
 * yields nothing is tried again on the next call.
 */
#include "framework/tables/TableBaseManager.h"

const TableRecords* TableBaseManager::GetData() {
  if (!Open()) return nullptr;
  if (array) return &*array;
  array = LoadLocalTable::ProcessTable(GetTableType(), GetTableName());
  SetDataMap();
  return array ? &*array : nullptr;
}

void TableBaseManager::SetDataMap() {
  if (!array) return;
  mKeyItemMap.clear();
  // If two records share a key, the later one wins.
  for (size_t i = 0; i < array->size(); ++i) mKeyItemMap[(*array)[i]->Key()] = static_cast<int32_t>(i);
}

TableBase* TableBaseManager::GetSingleData(int32_t key) {
  if (!Open()) return nullptr;
  if (!GetData()) return nullptr;
  auto it = mKeyItemMap.find(key);
  return it == mKeyItemMap.end() ? nullptr : (*array)[static_cast<size_t>(it->second)].get();
}
