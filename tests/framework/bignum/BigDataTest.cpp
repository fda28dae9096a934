/*
 * Checks an integer made of two 64-bit halves, worth Value1 * 10^18 + Value2, against the
 * compiler's 128-bit integers and against tables of known results. The low half must stay in
 * 0..10^18-1, for negative numbers too, because carry, equality, order and text all build on it.
 * Seeded random values cover the common range, and the tables cover carries, borrows, signs and
 * the largest value. The last tests cover the checked operations, which return an empty optional
 * instead of wrapping.
 */
#include <gtest/gtest.h>

#include <random>

#include "framework/bignum/BigData.h"

namespace {

// __int128 is a GCC and Clang extension; __extension__ keeps pedantic builds from warning about
// it.
__extension__ typedef unsigned __int128 u128;
__extension__ typedef __int128 i128;

// For values that are not negative; ToI128 is the one to use where a sign can occur. The largest
// BigData is about 9.2 * 10^36, so even the sum of two fits in 128 bits.
u128 ToU128(const BigData& b) { return static_cast<u128>(b.Value1) * BigData::kRadix + static_cast<u128>(b.Value2); }
i128 ToI128(const BigData& b) { return static_cast<i128>(b.Value1) * BigData::kRadix + b.Value2; }
bool Normalised(const BigData& b) { return b.Value2 >= 0 && b.Value2 < BigData::kRadix; }

// The standard streams cannot print 128-bit integers. Digits come out lowest first and are put in
// front; zero needs its own case, as the loop would give an empty text.
std::string Digits(u128 v) {
  if (v == 0) return "0";
  std::string s;
  while (v) {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  }
  return s;
}

TEST(BigData, TextRoundTripKeepsTheHalves) {
  // With a second argument the first is an exponent: this is 2^100, whose 31 digits split into 13
  // high and 18 low ones.
  BigData p100(100, false);
  std::string text = p100.ToLongNum(false);
  EXPECT_EQ(text, "1267650600228229401496703205376");
  EXPECT_EQ(text.size(), 31u);
  BigData back(text);
  EXPECT_EQ(back, p100);
  EXPECT_EQ(back.Value1, 1267650600228LL);
  EXPECT_EQ(back.Value2, 229401496703205376LL);

  BigData hl = BigData::FromParts(1, 5);
  // The low half is padded to 18 digits; without the zeros, 10^18 + 5 would read as "15".
  EXPECT_EQ(hl.ToLongNum(false), "1" + std::string(17, '0') + "5");
  EXPECT_EQ(BigData(hl.ToLongNum(false)), hl);
}

TEST(BigData, TextConstructorSplitsAtEighteenDigits) {
  BigData eighteen("123456789012345678");
  EXPECT_EQ(eighteen.Value1, 0);
  EXPECT_EQ(eighteen.Value2, 123456789012345678LL);
  // The last 18 digits form the low half, and what stands before them, here a single 1, the high
  // half.
  BigData nineteen("1234567890123456789");
  EXPECT_EQ(nineteen.Value1, 1);
  EXPECT_EQ(nineteen.Value2, 234567890123456789LL);
}

TEST(BigData, TextThatIsNotANumberGivesZero) {
  for (const char* bad : {"", "abc", "12x", " ", "1e5"}) EXPECT_EQ(BigData(bad), 0) << bad;
  BigData mixed("x234567890123456789");  // high part does not parse, low part does
  EXPECT_EQ(mixed.Value1, 0);
  EXPECT_EQ(mixed.Value2, 234567890123456789LL);
}

TEST(BigData, DoublingCarriesIntoTheHighPart) {
  BigData half(BigData::kHalfRadix);
  BigData doubled = half * 2;
  EXPECT_EQ(doubled.Value1, 1);
  EXPECT_EQ(doubled.Value2, 0);
  EXPECT_EQ(BigData(0, true), BigData(1));
  EXPECT_EQ(BigData(10, false), BigData(1024));
}

TEST(BigData, ArithmeticAgreesWithWideIntegers) {
  // A fixed seed makes every run test the same numbers, so a failure can be repeated.
  std::mt19937_64 rng(42);
  for (int i = 0; i < 2000; ++i) {
    BigData a = BigData::FromParts(static_cast<int64_t>(rng() % 1000000000000ULL), static_cast<int64_t>(rng() % BigData::kRadix));
    BigData b = BigData::FromParts(static_cast<int64_t>(rng() % 1000000000000ULL), static_cast<int64_t>(rng() % BigData::kRadix));
    EXPECT_EQ(ToU128(a + b), ToU128(a) + ToU128(b));
    EXPECT_TRUE(Normalised(a + b));
    int64_t t = static_cast<int64_t>(rng() % 39 + 1);
    // A low half near 10^18 times 39 is about 3.9 * 10^19, more than 64 bits hold, so the product
    // has to be carried without an overflow in between.
    EXPECT_EQ(ToU128(a * t), ToU128(a) * static_cast<u128>(t));
    EXPECT_TRUE(Normalised(a * t));
    // What the high half leaves over counts 10^18 each in the low half: with 2048 that is up to
    // 2047 * 10^18, again beyond 64 bits. The 7 is the divisor here that shares no factor with the
    // radix.
    for (int64_t d : {2, 4, 20, 40, 2048, 7}) {
      EXPECT_EQ(ToU128(a / d), ToU128(a) / static_cast<u128>(d));
      EXPECT_TRUE(Normalised(a / d));
    }
    EXPECT_EQ(a < b, ToU128(a) < ToU128(b));
    EXPECT_EQ(a.ToLongNum(false), Digits(ToU128(a)));
  }
}

struct SumCase {
  BigData a, b, want;
};
// Sums at the carry boundary, with negative values and at the largest value.
constexpr SumCase kSums[] = {
    {BigData(BigData::kRadix - 1), BigData(1), BigData::FromParts(1, 0)},
    {BigData(BigData::kRadix - 1), BigData(BigData::kRadix - 1), BigData::FromParts(1, BigData::kRadix - 2)},
    {BigData::FromParts(3, BigData::kHalfRadix), BigData::FromParts(4, BigData::kHalfRadix), BigData::FromParts(8, 0)},
    {BigData::FromParts(3, BigData::kHalfRadix - 1), BigData::FromParts(4, BigData::kHalfRadix),
     BigData::FromParts(7, BigData::kRadix - 1)},
    {BigData(), BigData(), BigData()},
    {BigData(-5), BigData(10), BigData(5)},
    {BigData(-5), BigData(3), BigData(-2)},
    {BigData(-1), BigData(-1), BigData(-2)},
    {BigData::Max(), BigData(), BigData::Max()},
    {BigData::FromParts(INT64_MAX - 1, BigData::kRadix - 1), BigData(1), BigData::FromParts(INT64_MAX, 0)},
    {BigData::FromParts(INT64_MAX, BigData::kRadix - 2), BigData(1), BigData::Max()},
};
// The portable form of the sum, which other architectures run, agrees on the same table.
constexpr bool PortableSumsAgree() {
  for (const auto& c : kSums) {
    // Compares the halves directly, so the check does not depend on the class's own equality.
    BigData got = c.a + c.b;
    if (got.Value1 != c.want.Value1 || got.Value2 != c.want.Value2) return false;
  }
  return true;
}
// The compiler works out the sums, so a wrong one stops the build. Signed overflow is not allowed
// in a constant expression either, which guards the rows next to INT64_MAX.
static_assert(PortableSumsAgree());

// One number has one form: every way of making a value leaves the low part in 0..10^18-1, so the
// sum's single carry, equality and order hold for any 64-bit integer, negative ones included.
TEST(BigData, EveryValueIsNormalised) {
  constexpr int64_t R = BigData::kRadix;
  constexpr int64_t kMax = INT64_MAX, kMin = INT64_MIN;
  // The high half is rounded down, not towards zero: -1 is (-1, 10^18 - 1), since -10^18 + 10^18 -
  // 1 = -1. C++ division gives quotient 0 and remainder -1 here, so a negative remainder needs one
  // step down in the high half. INT64_MIN becomes -10 * 10^18 + 776627963145224192 in the same
  // way.
  const struct {
    int64_t v, high, low;
    const char* text;
  } ints[] = {
      {0, 0, 0, "0"},
      {R - 1, 0, R - 1, "999999999999999999"},
      {R, 1, 0, "1000000000000000000"},
      {5 * R + 7, 5, 7, "5000000000000000007"},
      {kMax, 9, 223372036854775807LL, "9223372036854775807"},
      {-1, -1, R - 1, "-1"},
      {-R, -1, 0, "-1000000000000000000"},
      {-R - 1, -2, R - 1, "-1000000000000000001"},
      {kMin, -10, 776627963145224192LL, "-9223372036854775808"},
  };
  for (const auto& c : ints) {
    BigData b(c.v);
    EXPECT_EQ(b.Value1, c.high) << c.text;
    EXPECT_EQ(b.Value2, c.low) << c.text;
    EXPECT_EQ(b.LongNum(), c.text);
    EXPECT_EQ(b.ToNum(), c.v) << c.text;
    EXPECT_TRUE(b == c.v) << c.text;
    EXPECT_EQ(BigData(std::string(c.text)), b) << c.text;
    // FromParts must normalise as well: a low half that is negative or too large goes over into
    // the high one.
    EXPECT_EQ(BigData::FromParts(0, c.v), b) << c.text;
  }
  EXPECT_TRUE(BigData(R) > BigData(R - 1));
  EXPECT_TRUE(BigData(-1) < BigData());
  EXPECT_EQ(BigData(-1234567).ToLongNum(true), "-1,234,567");

  for (const auto& c : kSums) {
    BigData got = c.a + c.b;
    EXPECT_EQ(got, c.want) << c.a.LongNum() << " + " << c.b.LongNum();
    // Adds the operands a second time in signed 128 bits, so the expected values in the table are
    // checked too.
    EXPECT_EQ(ToI128(got), ToI128(c.a) + ToI128(c.b)) << c.a.LongNum() << " + " << c.b.LongNum();
    BigData acc = c.a;
    acc += c.b;
    EXPECT_EQ(acc, c.want);
  }

  // The other operators, at their borrows and with the signs the game never uses.
  EXPECT_EQ(BigData(5) - BigData(10), BigData(-5));
  // The halves are (-1, 10^18 - 5), but the text must show the number as a whole with one sign.
  EXPECT_EQ((BigData(5) - BigData(10)).LongNum(), "-5");
  EXPECT_EQ(BigData(R - 1) * -3, BigData(-3 * (R - 1)));
  // The value is -2 * 10^18 + 1, and half of it is -10^18 + 0.5, which goes to -10^18 + 1.
  // Dividing the halves separately would give (-1, 0), one too low.
  EXPECT_EQ(BigData::FromParts(-2, 1) / 2, BigData(-R + 1));  // towards zero, as a whole number
  EXPECT_EQ(BigData(-5) / 2, BigData(-2));
  // Lenient text with a signed low part keeps its number.
  EXPECT_EQ(BigData("1-00000000000000005"), BigData(R - 5));
}

TEST(BigData, SubtractionKeepsTheNumericValue) {
  BigData a = BigData::FromParts(2, 5);
  BigData b = BigData::FromParts(0, 10);
  BigData d = a - b;
  EXPECT_EQ(static_cast<i128>(d.Value1) * BigData::kRadix + d.Value2, static_cast<i128>(2) * BigData::kRadix - 5);
}

TEST(BigData, SubtractionBorrowsIntoTheHighPart) {
  constexpr int64_t R = BigData::kRadix;
  const struct {
    BigData a, b, want;
  } cases[] = {
      {BigData::FromParts(2, 5), BigData(10), BigData::FromParts(1, R - 5)},
      {BigData::FromParts(1, 0), BigData(1), BigData(R - 1)},
      {BigData::FromParts(3, 7), BigData::FromParts(1, 2), BigData::FromParts(2, 5)},
      {BigData::FromParts(4, 9), BigData::FromParts(4, 9), BigData()},
  };
  // The first case borrows: 5 - 10 is -5, so the high half gives one up and the low half becomes
  // 10^18 - 5. The last one must end in plain zero.
  for (const auto& c : cases) {
    BigData d = c.a - c.b;
    EXPECT_EQ(d, c.want) << c.a.LongNum() << " - " << c.b.LongNum();
    EXPECT_EQ(d.LongNum(), c.want.LongNum());
  }
}

TEST(BigData, ComparisonsAndIntegerTests) {
  BigData zero;
  EXPECT_TRUE(zero == 0);
  EXPECT_FALSE(BigData(5) == 0);
  EXPECT_TRUE(BigData(5) == 5);
  EXPECT_TRUE(BigData(5) != 6);
  // The low half alone equals 5, so the test against an integer has to look at the high half as
  // well.
  EXPECT_TRUE(BigData::FromParts(1, 5) != 5);
  EXPECT_TRUE(BigData::FromParts(1, 0) > BigData(999999999999999999LL));
  EXPECT_TRUE(BigData(3) <= BigData(3));
  EXPECT_EQ(BigData(7).GetHashCode(), BigData(7).GetHashCode());
}

TEST(BigData, TextForms) {
  // num is the largest number of digits to show. Groups of three are cut off until the rest fits,
  // and the suffix tells how many went: 1234567890 with 5 passes 1,234,567 (seven digits) and
  // stops at 1,234M. The cut digits are dropped, not rounded, so 1234567 is 1,234K.
  struct Case {
    BigData value;
    int num;
    const char* shortText;
  } cases[] = {
      {BigData(999), 5, "999"},
      {BigData(123456), 5, "123K"},
      {BigData(1234567), 5, "1,234K"},
      {BigData(1234567890), 5, "1,234M"},
      {BigData(1234567), 9, "1,234,567"},
      {BigData(999999999), 9, "999,999,999"},
      {BigData(100, false), 4, "1,267Oc"},
      {BigData(120, false), 4, "1,329tz"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.ToShortNum(c.num), c.shortText) << c.value.LongNum();
  EXPECT_EQ(BigData(1234567).ToLongNum(true), "1,234,567");
  EXPECT_EQ(BigData(123).ToLongNum(true), "123");
  EXPECT_EQ(BigData(12345).ToLongNum(true), "12,345");
  EXPECT_EQ(BigData(123456).ToLongNum(true), "123,456");
  EXPECT_EQ(BigData().ToLongNum(false), "0");
}

TEST(BigData, ToNumAndIndex) {
  EXPECT_EQ(BigData(123456789).ToNum(), 123456789);
  EXPECT_EQ(BigData("9223372036854775807").ToNum(), INT64_MAX);
  // One above INT64_MAX no longer fits and gives 0 rather than a wrapped number.
  EXPECT_EQ(BigData("9223372036854775808").ToNum(), 0);
  struct {
    BigData value;
    int index;
  } cases[] = {{BigData(2), 1}, {BigData(1024), 10}, {BigData(70, false), 70}, {BigData(6), 2}, {BigData(120, false), 120}};
  // The index is the exponent of the largest power of two that is not above the value: 6 lies
  // between 4 and 8 and gives 2.
  for (const auto& c : cases) EXPECT_EQ(c.value.GetIndex(), c.index) << c.value.LongNum();
  EXPECT_EQ(BigData(1).GetIndex(), 0);  // below 2: logged, no endless halving
}

TEST(BigData, CheckedArithmeticRefusesWhatDoesNotFit) {
  const BigData top(BigData::kMaxExponent, false);
  EXPECT_LE(top, BigData::Max());
  EXPECT_FALSE(top.CheckedMul(2).has_value());  // 2^123 has more digits than the halves hold
  // 2^121 doubled is exactly the largest allowed power, 2^122, so the limit itself must still be
  // accepted.
  EXPECT_EQ(BigData(121, false).CheckedMul(2), top);
  EXPECT_FALSE(BigData::Max().CheckedAdd(BigData(1)).has_value());
  EXPECT_EQ(BigData::Max().CheckedAdd(BigData()), BigData::Max());
  std::mt19937_64 rng(7);
  for (int i = 0; i < 500; ++i) {
    // The shift by 2 keeps each high half below 2^62, so two of them and a carry reach at most
    // INT64_MAX.
    BigData a = BigData::FromParts(static_cast<int64_t>(rng() >> 2), static_cast<int64_t>(rng() % BigData::kRadix));
    BigData b = BigData::FromParts(static_cast<int64_t>(rng() >> 2), static_cast<int64_t>(rng() % BigData::kRadix));
    u128 sum = ToU128(a) + ToU128(b);
    auto got = a.CheckedAdd(b);
    EXPECT_EQ(got.has_value(), sum <= ToU128(BigData::Max()));
    if (got) {
      EXPECT_EQ(ToU128(*got), sum);
    }
  }
}

TEST(BigData, StrictParsingOfStoredText) {
  EXPECT_EQ(BigData::Parse("1024"), BigData(1024));
  // Stored text is the ungrouped form of ToLongNum, which Parse must read back exactly; the form
  // with commas is refused below.
  EXPECT_EQ(BigData::Parse(BigData(100, false).ToLongNum(false)), BigData(100, false));
  EXPECT_EQ(BigData::Parse(BigData::Max().ToLongNum(false)), BigData::Max());
  // Anything the lenient constructor would read as zero or wrap is refused here.
  for (const char* bad : {"", "-4", "+4", "12x", "1,024", " 8", "1e5", "9223372036854775808000000000000000000",
                          "10000000000000000000000000000000000000"}) {
    EXPECT_FALSE(BigData::Parse(bad).has_value()) << bad;
  }
}

TEST(BigData, PowersOfTwo) {
  // 2^59 is still below 10^18 and 2^60 is the first power with a high half, so 59, 60 and 61 cover
  // the change from one half to two.
  for (int n : {0, 1, 10, 59, 60, 61, 100, BigData::kMaxExponent}) EXPECT_TRUE(BigData(n, false).IsPowerOfTwo()) << n;
  for (int64_t v : {0LL, 3LL, 6LL, 1000LL}) EXPECT_FALSE(BigData(v).IsPowerOfTwo()) << v;
  // An even number with a second bit set far below the first: the test must look at the whole
  // value, not only at its size or its last digit.
  EXPECT_FALSE((BigData(70, false) + BigData(2)).IsPowerOfTwo());
}

}  // namespace
