// The generic table loader: a tab-separated text resource under "cfg/" becomes
// records by matching the header's member names with the record's members.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/tables/TableSchema.h"

using TableRecords = std::vector<std::unique_ptr<TableBase>>;

class LoadLocalTable {
 public:
  static constexpr std::string_view kMarker = "plovane";

  // The records of the table, in file order; nothing when the table has none.
  static std::optional<TableRecords> ProcessTable(const TableSchema& TableStruct, std::string_view tableName);

  // The raw text of "cfg/" + tableName, or nothing.
  static std::optional<std::string> LoadTable(std::string_view tableName);

  // The same steps on text already in hand (the loader's tests and benchmarks use it).
  static std::optional<TableRecords> ProcessText(const TableSchema& TableStruct, std::string_view tableName,
                                                 std::string_view text);

  // Removes the marker and decodes base64 when the marker is present; nothing when that fails.
  static std::optional<std::string> Decode(std::string_view text);

  // Cuts at "\n" and "\r", dropping empty lines.
  static std::vector<std::string_view> CutLines(std::string_view text);
  // Cuts at tabs, keeping empty cells.
  static std::vector<std::string_view> CutCells(std::string_view line);

  // Column k -> member (null when the name matches none), from the member-name line.
  static std::vector<const FieldInfo*> GetPropertyInfos(std::string_view fieldLine, const TableSchema& objType);
};
