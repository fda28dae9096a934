#include "framework/bignum/BigData.h"

#include <charconv>
#include <cstring>

#include "platform/engine/Log.h"

namespace {

__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

// Decimal int64 as the platform's integer parser reads it: optional sign, digits only.
bool ParseInt64(std::string_view s, int64_t& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// Signed 64-bit arithmetic that wraps instead of overflowing; values past 37 digits are out of range anyway.
int64_t WrapMul(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }
int64_t WrapAdd(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
int64_t WrapSub(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }

}  // namespace

BigData::BigData(int32_t num, bool /*v*/) : Value1(0), Value2(1) {
  for (int32_t i = 0; i < num; ++i) {
    int64_t carry = Value2 / kHalfRadix;
    Value2 = (2 * Value2) % kRadix;
    Value1 = WrapAdd(WrapMul(Value1, 2), carry);
  }
}

BigData::BigData(std::string_view v) {
  if (v.size() < 19) {
    int64_t low = 0;
    if (ParseInt64(v, low)) *this = BigData(low);
    return;
  }
  if (!ParseInt64(v.substr(0, v.size() - 18), Value1)) Value1 = 0;
  if (!ParseInt64(v.substr(v.size() - 18), Value2)) Value2 = 0;
  // A minus sign in front is the whole number's, as the long text form writes it; a signed low
  // part ("1-00000000000000005") keeps its number.
  if (v.front() == '-' && Value2 > 0) Value2 = -Value2;
  *this = Normalise(Value1, Value2);
}

BigData BigData::operator-(const BigData& o) const {
  // The difference of two low parts lies within one radix either way: a negative one borrows
  // from the high part, so comparisons and the text forms see a normalised value.
  return Normalise(WrapSub(Value1, o.Value1), WrapSub(Value2, o.Value2));
}

BigData BigData::operator*(int64_t t) const {
  i128 low = static_cast<i128>(Value2) * t;
  // A negative factor leaves a negative remainder.
  return Normalise(WrapAdd(WrapMul(Value1, t), static_cast<int64_t>(low / kRadix)), static_cast<int64_t>(low % kRadix));
}

BigData BigData::operator/(int64_t t) const {
  if (t <= 0) {
    engine::log::Error("BigData divided by {}", t);
    return BigData();
  }
  if (Value1 < 0) {
    // Towards zero as a whole number; the halves apart would round a negative value down.
    i128 q = (static_cast<i128>(Value1) * kRadix + Value2) / t;
    return Normalise(static_cast<int64_t>(q / kRadix), static_cast<int64_t>(q % kRadix));
  }
  // Remainder and low part are divided together: the carried remainder times
  // 10^18 needs more than 64 bits, and dividing the two apart loses a unit.
  i128 low = (static_cast<i128>(Value1 % t) * kRadix + Value2) / t;
  return Raw(Value1 / t, static_cast<int64_t>(low));
}

std::optional<BigData> BigData::CheckedAdd(const BigData& o) const {
  if (Value1 < 0 || o.Value1 < 0 || Value2 < 0 || o.Value2 < 0) return std::nullopt;
  int64_t sum = Value2 + o.Value2;  // both below 10^18: no overflow
  int64_t high = 0;
  if (__builtin_add_overflow(Value1, o.Value1, &high) || __builtin_add_overflow(high, sum / kRadix, &high)) {
    return std::nullopt;
  }
  return FromParts(high, sum % kRadix);
}

std::optional<BigData> BigData::CheckedMul(int64_t t) const {
  if (t < 0 || Value1 < 0 || Value2 < 0) return std::nullopt;
  i128 low = static_cast<i128>(Value2) * t;
  int64_t high = 0;
  if (__builtin_mul_overflow(Value1, t, &high) ||
      __builtin_add_overflow(high, static_cast<int64_t>(low / kRadix), &high)) {
    return std::nullopt;
  }
  return FromParts(high, static_cast<int64_t>(low % kRadix));
}

std::optional<BigData> BigData::Parse(std::string_view text) {
  if (text.empty() || text.size() > 37) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  BigData out;
  if (text.size() <= 18) {
    std::from_chars(text.data(), text.data() + text.size(), out.Value2);
    return out;
  }
  std::string_view high = text.substr(0, text.size() - 18), low = text.substr(text.size() - 18);
  auto h = std::from_chars(high.data(), high.data() + high.size(), out.Value1);
  if (h.ec != std::errc()) return std::nullopt;  // more than the high half holds
  std::from_chars(low.data(), low.data() + low.size(), out.Value2);
  return out;
}

bool BigData::IsPowerOfTwo() const {
  if (Value1 < 0 || Value2 < 0 || Value2 >= kRadix) return false;
  u128 v = static_cast<u128>(Value1) * kRadix + static_cast<u128>(Value2);
  return v != 0 && (v & (v - 1)) == 0;
}

size_t BigData::GetHashCode() const {
  size_t h1 = std::hash<int64_t>{}(Value1);
  size_t h2 = std::hash<int64_t>{}(Value2);
  return h1 ^ (h2 + 0x9e3779b97f4a7c15ULL + (h1 << 6) + (h1 >> 2));
}

std::string BigData::LongNum() const {
  // Both halves go into one buffer and the text is made once: the high part, the low part
  // padded to 18 digits.
  char buf[64];
  size_t n = 0;
  uint64_t high = static_cast<uint64_t>(Value1), low = static_cast<uint64_t>(Value2);
  if (Value1 < 0) {
    // The sign, then the magnitude's halves: those of -x are not the halves of x negated.
    u128 magnitude = static_cast<u128>(-(static_cast<i128>(Value1) * kRadix + Value2));
    high = static_cast<uint64_t>(magnitude / kRadix);
    low = static_cast<uint64_t>(magnitude % kRadix);
    buf[n++] = '-';
  }
  char lowText[24];
  auto lowLen = static_cast<size_t>(std::to_chars(lowText, lowText + sizeof lowText, low).ptr - lowText);
  if (high > 0) {
    n = static_cast<size_t>(std::to_chars(buf + n, buf + n + 24, high).ptr - buf);
    std::memset(buf + n, '0', 18 - lowLen);
    n += 18 - lowLen;
  }
  std::memcpy(buf + n, lowText, lowLen);
  n += lowLen;
  return std::string(buf, n);
}

std::string BigData::AddSign(std::string digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  size_t lead = digits.size() % 3;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && i >= lead && (i - lead) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string BigData::ToLongNum(bool hasSign) const {
  std::string digits = LongNum();
  if (!hasSign) return digits;
  if (Value1 < 0) return "-" + AddSign(digits.substr(1));  // the sign stays outside the grouping
  return AddSign(std::move(digits));
}

std::string BigData::ToShortNum(int num) const {
  static constexpr struct {
    int minD;
    const char* suffix;
    int cut;
  } kSteps[] = {{31, "tz", 33}, {28, "Oz", 30}, {25, "Oc", 27}, {22, "Sp", 24}, {19, "Sx", 21}, {16, "Qi", 18},
                {13, "Q", 15},  {10, "T", 12},  {7, "B", 9},    {4, "M", 6},    {1, "K", 3}};
  std::string digits = LongNum();
  int d = static_cast<int>(digits.size()) - num;
  for (const auto& step : kSteps) {
    if (d >= step.minD) {
      long keep = static_cast<long>(digits.size()) - step.cut;
      std::string lead = keep > 0 ? digits.substr(0, static_cast<size_t>(keep)) : std::string();
      return BigData(lead).ToLongNum(true) + step.suffix;
    }
  }
  return AddSign(std::move(digits));
}

int64_t BigData::ToNum() const {
  int64_t out = 0;
  return ParseInt64(LongNum(), out) ? out : 0;
}

int BigData::GetIndex() const {
  i128 value = static_cast<i128>(Value1) * kRadix + Value2;
  if (value < 2) {
    engine::log::Error("BigData::GetIndex of {} (needs 2 or more)", LongNum());
    return 0;
  }
  int index = 0;
  while (value > 1) {
    value >>= 1;
    ++index;
  }
  return index;
}
