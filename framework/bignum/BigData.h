// BigData: a non-negative decimal number of up to 37 digits in two 64-bit halves,
// the value type of Block Merge blocks and scores. high x 10^18 + low.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

class BigData {
 public:
  static constexpr int64_t kRadix = 1000000000000000000LL;  // 10^18
  static constexpr int64_t kHalfRadix = kRadix / 2;

  int64_t Value1 = 0;  // high part: whole 10^18 units
  int64_t Value2 = 0;  // low part: 0 <= low < 10^18 when normalised

  constexpr BigData() = default;
  // 2^num, built by num doublings from 1; `v` has no effect.
  BigData(int32_t num, bool v);
  explicit constexpr BigData(int64_t v) : Value1(0), Value2(v) {}
  // Decimal text, the inverse of ToLongNum(false); text that does not parse gives zero.
  explicit BigData(std::string_view v);
  static constexpr BigData FromParts(int64_t high, int64_t low) {
    BigData b;
    b.Value1 = high;
    b.Value2 = low;
    return b;
  }

  BigData operator+(const BigData& o) const;
  // For a >= b the result is normalised; only step sizing subtracts.
  BigData operator-(const BigData& o) const;
  BigData operator*(int64_t t) const;
  BigData operator/(int64_t t) const;
  BigData& operator+=(const BigData& o) { return *this = *this + o; }

  // The largest value the two halves hold (37 digits), and the largest power of two below it.
  static constexpr BigData Max() { return FromParts(std::numeric_limits<int64_t>::max(), kRadix - 1); }
  static constexpr int32_t kMaxExponent = 122;
  // Sum and product of normalised values, or none when the result would not fit: callers refuse
  // such a value instead of letting it wrap.
  std::optional<BigData> CheckedAdd(const BigData& o) const;
  std::optional<BigData> CheckedMul(int64_t t) const;
  // Strict reading of stored text: 1 to 37 decimal digits that fit, nothing else.
  static std::optional<BigData> Parse(std::string_view text);
  // A normalised value that is 2^n for some n >= 0.
  bool IsPowerOfTwo() const;

  bool operator==(const BigData& o) const { return Value1 == o.Value1 && Value2 == o.Value2; }
  bool operator!=(const BigData& o) const { return !(*this == o); }
  bool operator<(const BigData& o) const { return Value1 < o.Value1 || (Value1 == o.Value1 && Value2 < o.Value2); }
  bool operator>(const BigData& o) const { return o < *this; }
  bool operator<=(const BigData& o) const { return !(o < *this); }
  bool operator>=(const BigData& o) const { return !(*this < o); }
  // Against a plain integer: equal when the high part is zero and the low part is n.
  bool operator==(int64_t n) const { return Value1 == 0 && Value2 == n; }
  bool operator!=(int64_t n) const { return !(*this == n); }
  bool Equals(const BigData& o) const { return *this == o; }
  size_t GetHashCode() const;

  // Plain decimal digits.
  std::string LongNum() const;
  // "," every three digits from the right.
  static std::string AddSign(std::string digits);
  std::string ToLongNum(bool hasSign) const;
  // At most `num` digits, the rest cut and named by a suffix (K, M, B, T, Q, Qi, Sx, Sp, Oc, Oz, tz).
  std::string ToShortNum(int num) const;
  // As a signed 64-bit integer, or 0 when it does not fit.
  int64_t ToNum() const;
  // floor(log2(value)) for values of 2 or more; 0 (with a log line) below 2.
  int GetIndex() const;
};

// Inline, as the sums of Block Merge's merges and scores are many: normalised halves (the usual
// case) carry at most one, a compare instead of a division and no branch on the carry; other
// values take the general rule. Halves wrap instead of overflowing.
inline BigData BigData::operator+(const BigData& o) const {
  auto usum = static_cast<uint64_t>(Value2) + static_cast<uint64_t>(o.Value2);
  auto high = static_cast<uint64_t>(Value1) + static_cast<uint64_t>(o.Value1);
  if (__builtin_expect(usum < static_cast<uint64_t>(2 * kRadix), 1)) {
    uint64_t reduced = usum - static_cast<uint64_t>(kRadix);
    bool carry = usum >= static_cast<uint64_t>(kRadix);
    return FromParts(static_cast<int64_t>(high + carry), static_cast<int64_t>(carry ? reduced : usum));
  }
  auto sum = static_cast<int64_t>(usum);
  return FromParts(static_cast<int64_t>(high + static_cast<uint64_t>(sum / kRadix)), sum % kRadix);
}

template <>
struct std::hash<BigData> {
  size_t operator()(const BigData& b) const noexcept { return b.GetHashCode(); }
};
