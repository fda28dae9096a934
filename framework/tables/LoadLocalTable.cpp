/*
 * Turns a text resource into records. ProcessTable loads the text and ProcessText does the rest:
 * decode if marked, cut into lines, match the second line's names to members, then fill one record
 * per line from the third on. Lines and cells are views into the decoded text, which must stay
 * alive until the last cell is set.
 */
#include "framework/tables/LoadLocalTable.h"

#include "framework/tables/Base64.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"

std::optional<std::string> LoadLocalTable::LoadTable(std::string_view tableName) {
  auto* player = engine::Player::Current();
  if (!player) return std::nullopt;
  return player->Res().LoadText("cfg/" + std::string(tableName));
}

std::optional<std::string> LoadLocalTable::Decode(std::string_view text) {
  // Text without the marker is plain and passes through unchanged.
  if (text.find(kMarker) == std::string_view::npos) return std::string(text);
  std::string stripped;
  stripped.reserve(text.size());
  size_t pos = 0;
  while (true) {
    // Each occurrence is cut out, wherever it stands. The marker's letters are base64 symbols
    // themselves, so one left in would be decoded as data.
    size_t hit = text.find(kMarker, pos);
    stripped.append(text.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos));
    if (hit == std::string_view::npos) break;
    pos = hit + kMarker.size();
  }
  return DecodeBase64(stripped);
}

std::vector<std::string_view> LoadLocalTable::CutLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // Runs one step past the end so that a last line without a line break is kept. In "\r\n" the
  // second character finds an empty span and adds nothing.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
      if (i > start) lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

std::vector<std::string_view> LoadLocalTable::CutCells(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == '\t') {
      // Empty cells keep their place so that later cells stay under their columns: "a\t\tb" gives
      // three cells.
      cells.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return cells;
}

std::vector<const FieldInfo*> LoadLocalTable::GetPropertyInfos(std::string_view fieldLine, const TableSchema& objType) {
  std::vector<const FieldInfo*> columns;
  for (std::string_view name : CutCells(fieldLine)) {
    if (name.empty()) continue;
    // An unknown name still takes a slot, as null, so its cells are skipped without shifting the
    // columns after it.
    columns.push_back(objType.Find(name));
  }
  return columns;
}

std::optional<TableRecords> LoadLocalTable::ProcessTable(const TableSchema& TableStruct, std::string_view tableName) {
  if (tableName.empty()) {
    engine::log::Error("表名有问题");
    return std::nullopt;
  }
  auto text = LoadTable(tableName);
  if (!text) {
    engine::log::Warn("table cfg/{} is missing", tableName);
    return std::nullopt;
  }
  return ProcessText(TableStruct, tableName, *text);
}

std::optional<TableRecords> LoadLocalTable::ProcessText(const TableSchema& TableStruct, std::string_view tableName,
                                                        std::string_view raw) {
  auto text = Decode(raw);
  if (!text) {
    engine::log::Error("table cfg/{} carries the encoding marker but is not valid base64", tableName);
    return std::nullopt;
  }
  auto lines = CutLines(*text);
  if (lines.size() < 3) {
    engine::log::Error("表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：{}", tableName);
    return std::nullopt;
  }
  auto columns = GetPropertyInfos(lines[1], TableStruct);
  TableRecords records;
  records.reserve(lines.size() - 2);
  for (size_t row = 2; row < lines.size(); ++row) {
    auto obj = TableStruct.create();
    auto cells = CutCells(lines[row]);
    for (size_t k = 0; k < columns.size(); ++k) {
      const FieldInfo* field = columns[k];
      // A short row or an empty cell leaves the member as create() set it.
      if (!field || k >= cells.size() || cells[k].empty()) continue;
      // A cell that cannot be parsed is logged and the record is still kept. The row number counts
      // non-empty lines from 1.
      if (!field->set(*obj, cells[k])) {
        engine::log::Error("表数据错误: Row={} Column={} Name={} Want={} Get={}", row + 1, k + 1, field->name,
                           field->typeName, cells[k]);
      }
    }
    records.push_back(std::move(obj));
  }
  if (records.empty()) return std::nullopt;
  return records;
}
