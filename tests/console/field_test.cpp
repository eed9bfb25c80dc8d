/*
 * Pins down how console fields are padded and how integers and reals become decimal text. Padding
 * and integers are checked directly, while the rounding of reals runs from a table of cases. The
 * last test takes reals to the ends of the double range, where a fixed buffer or a limit of 17
 * digits would show.
 */
#include "console/field.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "case_names.h"

// The padding is width less length, 5 - 1 = 4, and stops at 0 for a zero or negative width.
TEST(Field, PaddingOnlyWhenTheWidthIsLarger) {
  EXPECT_EQ(FieldPadding(5, 1), 4);
  EXPECT_EQ(FieldPadding(5, 5), 0);
  EXPECT_EQ(FieldPadding(3, 7), 0);
  EXPECT_EQ(FieldPadding(0, 2), 0);
  EXPECT_EQ(FieldPadding(-4, 2), 0);
}

TEST(Field, Integers) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(203), "203");
  EXPECT_EQ(FormatInt(-15), "-15");
  EXPECT_EQ(FormatInt(65535), "65535");
  // Negating this value overflows int32_t, so its digits can't come from a plain sign flip.
  EXPECT_EQ(FormatInt(std::numeric_limits<int32_t>::min()), "-2147483648");
}

struct RealCase {
  const char* Name;
  double Value;
  int Decimals;
  const char* Text;
};

class RealFormat : public testing::TestWithParam<RealCase> {};

TEST_P(RealFormat, RoundsTheExactDigitsHalvesAwayFromZero) {
  EXPECT_EQ(FormatReal(GetParam().Value, GetParam().Decimals), GetParam().Text);
}

// 0.125 is exact in binary, a true tie, so it gives 0.13 where half-to-even would give 0.12.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealFormat,
    testing::Values(RealCase{"OneEighth", 0.125, 2, "0.13"},
                    RealCase{"TwoAndFiveEighths", 2.625, 2, "2.63"},
                    RealCase{"TwoAndSevenSixteenths", 2.4375, 2, "2.44"},
                    RealCase{"OneSixteenth", 0.0625, 2, "0.06"},
                    RealCase{"SixAndAQuarter", 6.25, 2, "6.25"}, RealCase{"Zero", 0.0, 2, "0.00"},
                    RealCase{"MinusOneEighth", -0.125, 2, "-0.13"},
                    RealCase{"JustBelowAHalf", 9.995, 2, "9.99"},  // 9.995 is below .995
                    RealCase{"CarryIntoANewDigit", 9.996, 2, "10.00"},
                    RealCase{"AHalfToNoDecimals", 0.5, 0, "1"},
                    RealCase{"TwentyOneDigits", 1e20, 1, "100000000000000000000.0"},
                    RealCase{"OneThird", 1.0 / 3, 5, "0.33333"},
                    RealCase{"BelowTheLastDecimal", 2.5e-7, 6, "0.000000"},
                    RealCase{"MinusOneAndAHalf", -1.5, 0, "-2"}),
    CaseName());

TEST(Field, RealsOfAnySizeKeepEveryDigit) {
  EXPECT_EQ(FormatReal(1e300, 0).size(), 301u);
  EXPECT_EQ(FormatReal(1e300, 0).substr(0, 17), "10000000000000000");
  EXPECT_EQ(FormatReal(5e-324, 3), "0.000");
  // The smallest subnormal, 2^-1074, is 4.94065...e-324.
  EXPECT_EQ(FormatReal(5e-324, 330), "0." + std::string(323, '0') + "4940656");
  // The largest subnormal and the smallest normal meet at 2^-1022.
  EXPECT_EQ(FormatReal(2.2250738585072014e-308, 312), "0." + std::string(307, '0') + "22251");
  // The double nearest 0.1 lies slightly above it, and its own digits are expected.
  EXPECT_EQ(FormatReal(0.1, 30), "0.100000000000000005551115123126");
  // Negative zero loses its sign.
  EXPECT_EQ(FormatReal(-0.0, 2), "0.00");
}
