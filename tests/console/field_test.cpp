#include "console/field.h"

#include <gtest/gtest.h>

#include <limits>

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
  EXPECT_EQ(FormatInt(std::numeric_limits<int32_t>::min()), "-2147483648");
}

struct RealCase {
  double Value;
  int Decimals;
  const char* Text;
};

class RealFormat : public testing::TestWithParam<RealCase> {};

TEST_P(RealFormat, RoundsTheExactDigitsHalvesAwayFromZero) {
  EXPECT_EQ(FormatReal(GetParam().Value, GetParam().Decimals), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Cases, RealFormat,
                         testing::Values(RealCase{0.125, 2, "0.13"}, RealCase{2.625, 2, "2.63"},
                                         RealCase{2.4375, 2, "2.44"}, RealCase{0.0625, 2, "0.06"},
                                         RealCase{6.25, 2, "6.25"}, RealCase{0.0, 2, "0.00"},
                                         RealCase{-0.125, 2, "-0.13"},
                                         RealCase{9.995, 2, "9.99"},  // 9.995 is below .995
                                         RealCase{9.996, 2, "10.00"}, RealCase{0.5, 0, "1"},
                                         RealCase{1e20, 1, "100000000000000000000.0"},
                                         RealCase{1.0 / 3, 5, "0.33333"},
                                         RealCase{2.5e-7, 6, "0.000000"}, RealCase{-1.5, 0, "-2"}));

TEST(Field, RealsOfAnySizeKeepEveryDigit) {
  EXPECT_EQ(FormatReal(1e300, 0).size(), 301u);
  EXPECT_EQ(FormatReal(1e300, 0).substr(0, 17), "10000000000000000");
  EXPECT_EQ(FormatReal(5e-324, 3), "0.000");
  EXPECT_EQ(FormatReal(0.1, 30), "0.100000000000000005551115123126");
  EXPECT_EQ(FormatReal(-0.0, 2), "0.00");
}
