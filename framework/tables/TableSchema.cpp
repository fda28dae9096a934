/*
 * Turns the text of table cells into typed values and finds the member that a column name stands
 * for. The number converters trim blanks, drop a leading plus and require the parser to consume
 * all the rest. They write the output only on success, so a refused cell leaves the old value in
 * place. An enumeration cell is compared with the names first and read as a number after that.
 */
#include "framework/tables/TableSchema.h"

#include <charconv>
#include <limits>

const FieldInfo* TableSchema::Find(std::string_view name) const {
  for (const auto& f : fields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

namespace table_cell {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Decimal integers as the platform's parser reads them: surrounding blanks and a sign allowed.
template <typename T>
bool ToInteger(std::string_view cell, T& out) {
  std::string_view s = Trim(cell);
  // std::from_chars accepts a minus but no plus, so the plus is removed by hand.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  int64_t v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return false;
  // Parsing in 64 bits lets a narrower type refuse a value instead of wrapping it: 300 for a
  // uint8_t fails here and does not become 44.
  if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
  out = static_cast<T>(v);
  return true;
}

template <typename T>
bool ToFloating(std::string_view cell, T& out) {
  std::string_view s = Trim(cell);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  T v{};
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return false;
  out = v;
  return true;
}

}  // namespace

bool ToInt32(std::string_view cell, int32_t& out) { return ToInteger(cell, out); }
bool ToUInt16(std::string_view cell, uint16_t& out) { return ToInteger(cell, out); }
bool ToByte(std::string_view cell, uint8_t& out) { return ToInteger(cell, out); }
bool ToFloat(std::string_view cell, float& out) { return ToFloating(cell, out); }
bool ToDouble(std::string_view cell, double& out) { return ToFloating(cell, out); }

std::string ToText(std::string_view cell) {
  std::string text;
  text.reserve(cell.size());
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '"' && i + 1 < cell.size() && cell[i + 1] == '"') {
      text += '"';
      ++i;
    } else {
      text += cell[i];
    }
  }
  // Doubled quotes are already single here: the cell "a ""b""" has become "a "b"", and this cut
  // leaves a "b".
  if (text.size() > 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

bool ToEnum(std::string_view cell, const std::vector<std::string_view>& names, int32_t& out) {
  for (size_t i = 0; i < names.size(); ++i) {
    // An empty name matches nothing, so an empty cell goes on to ToInt32, which refuses it.
    if (!names[i].empty() && names[i] == cell) {
      out = static_cast<int32_t>(i);
      return true;
    }
  }
  return ToInt32(cell, out);
}

}  // namespace table_cell
