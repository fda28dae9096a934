// Records of the text tables and the member list the loader matches columns against.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The base of a table record; its key is its identifier column.
class TableBase {
 public:
  virtual ~TableBase() = default;
  virtual int32_t Key() const = 0;
};

// One member a column can fill: its name in the table header, its type name
// (as the data-error log line shows it) and how a cell converts into it.
struct FieldInfo {
  std::string name;
  std::string typeName;
  // Converts and stores the cell; false when the cell does not convert.
  std::function<bool(TableBase&, std::string_view)> set;
};

// The record type of a table: how to make one, and its members.
struct TableSchema {
  std::string recordName;
  std::function<std::unique_ptr<TableBase>()> create;
  std::vector<FieldInfo> fields;

  const FieldInfo* Find(std::string_view name) const;
};

namespace table_cell {
bool ToInt32(std::string_view cell, int32_t& out);
bool ToUInt16(std::string_view cell, uint16_t& out);
bool ToByte(std::string_view cell, uint8_t& out);
bool ToFloat(std::string_view cell, float& out);
bool ToDouble(std::string_view cell, double& out);
// The quote rules: "" becomes ", then one pair of outer quotes is removed.
std::string ToText(std::string_view cell);
// An enumeration cell: a name from `names` (index = value) or a number.
bool ToEnum(std::string_view cell, const std::vector<std::string_view>& names, int32_t& out);
}  // namespace table_cell

// Builds a FieldInfo for a member pointer of record type R.
template <typename R>
FieldInfo Field(std::string name, int32_t R::*member) {
  return {std::move(name), "Int32", [member](TableBase& r, std::string_view c) {
            return table_cell::ToInt32(c, static_cast<R&>(r).*member);
          }};
}
template <typename R>
FieldInfo Field(std::string name, uint16_t R::*member) {
  return {std::move(name), "UInt16", [member](TableBase& r, std::string_view c) {
            return table_cell::ToUInt16(c, static_cast<R&>(r).*member);
          }};
}
template <typename R>
FieldInfo Field(std::string name, uint8_t R::*member) {
  return {std::move(name), "Byte", [member](TableBase& r, std::string_view c) {
            return table_cell::ToByte(c, static_cast<R&>(r).*member);
          }};
}
template <typename R>
FieldInfo Field(std::string name, float R::*member) {
  return {std::move(name), "Single", [member](TableBase& r, std::string_view c) {
            return table_cell::ToFloat(c, static_cast<R&>(r).*member);
          }};
}
template <typename R>
FieldInfo Field(std::string name, double R::*member) {
  return {std::move(name), "Double", [member](TableBase& r, std::string_view c) {
            return table_cell::ToDouble(c, static_cast<R&>(r).*member);
          }};
}
template <typename R>
FieldInfo Field(std::string name, std::string R::*member) {
  return {std::move(name), "String", [member](TableBase& r, std::string_view c) {
            static_cast<R&>(r).*member = table_cell::ToText(c);
            return true;
          }};
}
template <typename R, typename E>
FieldInfo EnumField(std::string name, std::string typeName, E R::*member, std::vector<std::string_view> names) {
  return {std::move(name), std::move(typeName), [member, names = std::move(names)](TableBase& r, std::string_view c) {
            int32_t v = 0;
            if (!table_cell::ToEnum(c, names, v)) return false;
            static_cast<R&>(r).*member = static_cast<E>(v);
            return true;
          }};
}

template <typename R>
TableSchema MakeSchema(std::string recordName, std::vector<FieldInfo> fields) {
  return {std::move(recordName), [] { return std::unique_ptr<TableBase>(new R()); }, std::move(fields)};
}
