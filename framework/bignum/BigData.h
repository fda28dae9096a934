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
#include <type_traits>

class BigData {
 public:
  static constexpr int64_t kRadix = 1000000000000000000LL;  // 10^18
  static constexpr int64_t kHalfRadix = kRadix / 2;

  // Every constructor and operator leaves the value normalised, 0 <= low < 10^18 (a negative
  // value has a negative high part), so one value has one form: equality, order, the text forms
  // and the sum's single carry rely on it. Write the halves only through the constructors.
  int64_t Value1 = 0;  // high part: whole 10^18 units
  int64_t Value2 = 0;  // low part: 0 <= low < 10^18

  constexpr BigData() = default;
  // 2^num, built by num doublings from 1; `v` has no effect.
  BigData(int32_t num, bool v);
  // Any 64-bit integer; 10^18 and above carry into the high part.
  explicit constexpr BigData(int64_t v) { *this = Normalise(0, v); }
  // Decimal text, the inverse of ToLongNum(false); text that does not parse gives zero.
  explicit BigData(std::string_view v);
  // high x 10^18 + low, normalised: a low part outside 0..10^18-1 carries into the high part.
  static constexpr BigData FromParts(int64_t high, int64_t low) { return Normalise(high, low); }

  // Other architectures and constant evaluation take the portable form of the same sum.
  constexpr BigData operator+(const BigData& o) const;
  BigData operator-(const BigData& o) const;
  BigData operator*(int64_t t) const;
  BigData operator/(int64_t t) const;
  BigData& operator+=(const BigData& o) { return *this = *this + o; }

  // The largest value the two halves hold (37 digits), and the largest power of two below it.
  static constexpr BigData Max() { return FromParts(std::numeric_limits<int64_t>::max(), kRadix - 1); }
  static constexpr int32_t kMaxExponent = 122;
  // Sum and product of non-negative values, or none when the result would not fit: callers refuse
  // such a value instead of letting it wrap.
  std::optional<BigData> CheckedAdd(const BigData& o) const;
  std::optional<BigData> CheckedMul(int64_t t) const;
  // Strict reading of stored text: 1 to 37 decimal digits that fit, nothing else.
  static std::optional<BigData> Parse(std::string_view text);
  // A value that is 2^n for some n >= 0.
  bool IsPowerOfTwo() const;

  bool operator==(const BigData& o) const { return Value1 == o.Value1 && Value2 == o.Value2; }
  bool operator!=(const BigData& o) const { return !(*this == o); }
  bool operator<(const BigData& o) const { return Value1 < o.Value1 || (Value1 == o.Value1 && Value2 < o.Value2); }
  bool operator>(const BigData& o) const { return o < *this; }
  bool operator<=(const BigData& o) const { return !(o < *this); }
  bool operator>=(const BigData& o) const { return !(*this < o); }
  // Against a plain integer: the same number, whatever its size.
  bool operator==(int64_t n) const { return *this == BigData(n); }
  bool operator!=(int64_t n) const { return !(*this == n); }
  bool Equals(const BigData& o) const { return *this == o; }
  size_t GetHashCode() const;

  // Plain decimal digits ("-" in front of a negative value).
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

 private:
  static constexpr BigData Raw(int64_t high, int64_t low) {
    BigData b;
    b.Value1 = high;
    b.Value2 = low;
    return b;
  }
  // Floor division of the low part by 10^18 carried into the high part, which wraps instead of
  // overflowing; values past 37 digits are out of range anyway.
  static constexpr BigData Normalise(int64_t high, int64_t low) {
    if (low >= 0 && low < kRadix) return Raw(high, low);
    int64_t carry = low / kRadix;
    if (low % kRadix < 0) --carry;
    auto rest = static_cast<uint64_t>(low) - static_cast<uint64_t>(carry) * static_cast<uint64_t>(kRadix);
    return Raw(static_cast<int64_t>(static_cast<uint64_t>(high) + static_cast<uint64_t>(carry)), static_cast<int64_t>(rest));
  }
};

// Inline and without a branch, as the sums of Block Merge's merges and scores are many: two
// normalised low parts carry at most one, so one compare picks the carry and the reduced low
// part. The high parts wrap instead of overflowing.
constexpr BigData BigData::operator+(const BigData& o) const {
  uint64_t low = static_cast<uint64_t>(Value2) + static_cast<uint64_t>(o.Value2);
#if defined(__x86_64__) && defined(__GNUC__)
  if (!std::is_constant_evaluated()) {
    // The compilers compare twice, as their add-with-carry overwrites the flags that the select
    // needs; in this order one carry serves both.
    uint64_t reduced = low, high = static_cast<uint64_t>(Value1);
    asm("add %[negRadix], %[reduced]\n\t"  // carry out exactly when low >= 10^18
        "cmovc %[reduced], %[low]\n\t"
        "adc %[otherHigh], %[high]"
        : [reduced] "+&r"(reduced), [low] "+&r"(low), [high] "+&r"(high)
        : [negRadix] "r"(0 - static_cast<uint64_t>(kRadix)), [otherHigh] "r"(static_cast<uint64_t>(o.Value1))
        : "cc");
    return Raw(static_cast<int64_t>(high), static_cast<int64_t>(low));
  }
#endif
  bool carry = low >= static_cast<uint64_t>(kRadix);
  uint64_t high = static_cast<uint64_t>(Value1) + carry + static_cast<uint64_t>(o.Value1);
  return Raw(static_cast<int64_t>(high), static_cast<int64_t>(carry ? low - static_cast<uint64_t>(kRadix) : low));
}

template <>
struct std::hash<BigData> {
  size_t operator()(const BigData& b) const noexcept { return b.GetHashCode(); }
};
