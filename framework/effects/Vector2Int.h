// A board cell: column and row, hashed as column x 100 + row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

struct Vector2Int {
  int32_t TileX = 0;
  int32_t TileY = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int32_t x, int32_t y) : TileX(x), TileY(y) {}
  constexpr bool operator==(const Vector2Int&) const = default;
  constexpr int32_t GetHashCode() const { return TileX * 100 + TileY; }
};

template <>
struct std::hash<Vector2Int> {
  size_t operator()(const Vector2Int& v) const noexcept { return std::hash<int32_t>{}(v.GetHashCode()); }
};
