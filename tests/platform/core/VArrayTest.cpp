#include "platform/core/VArray.h"

#include <gtest/gtest.h>

TEST(VArray, CheckedAccessThrowsOutsideBounds)
{
    VArray<double> a(10);
    EXPECT_EQ(a.ubound(), 10);
    a(10) = 1;
    EXPECT_THROW(a(11), VFailure);
    EXPECT_THROW(a(-1), VFailure);
    VArray<double> empty;
    EXPECT_EQ(empty.ubound(), -1);
    EXPECT_THROW(empty(0), VFailure);
}

TEST(VArray, RedimKeepsValues)
{
    VArray<double> a(6);
    for (int i = 0; i <= 6; ++i)
        a(i) = i + 1;
    a.redim(3);
    a.redim(6);
    EXPECT_EQ(a(3), 4);
    EXPECT_EQ(a(4), 0);

    VArray2D<double> m(2, 2);
    m(1, 1) = 5;
    m.redim(4, 3);
    EXPECT_EQ(m(1, 1), 5);
    EXPECT_EQ(m(4, 3), 0);
    EXPECT_THROW(m(5, 0), VFailure);
    EXPECT_THROW(m(0, 4), VFailure);
}
