#include "corvinth/core/globals/DerivativeWindows.h"

#include <gtest/gtest.h>

#include <cmath>

using corvinth::ColumnLayout;
using corvinth::DerivativeWindows;

// Which derivative columns are taken again before they are drawn under a
// window: those taken with another window or of unknown window, never with a
// window known to fail for the column (nor a wider one), so a column that
// cannot take the window asks only once.
TEST(DerivativeWindows, WhatIsTakenAgainBeforeItIsDrawn)
{
    const int dBHP = ColumnLayout::derivativeOf(ColumnLayout::BHP);
    const int dOil = ColumnLayout::derivativeOf(ColumnLayout::OilProd);
    DerivativeWindows w;
    // Nothing known (a workspace's columns): taken again under any window.
    EXPECT_TRUE(w.needs(1, dBHP, 0.1));

    DerivativeWindows::Taken imported;
    imported.fill(0.1);
    imported[ColumnLayout::OilProd - 1] = 0.01; // 0.1 found no neighbour
    w.setWell(1, imported);
    EXPECT_FALSE(w.needs(1, dBHP, 0.1));
    EXPECT_TRUE(w.needs(1, dBHP, 0.4));
    EXPECT_FALSE(w.needs(1, dOil, 0.01));
    EXPECT_FALSE(w.needs(1, dOil, 0.25)); // wider than the 0.1 that failed
    EXPECT_TRUE(w.needs(2, dBHP, 0.1));   // another well, not known

    w.taken(1, dBHP, 0.4);
    EXPECT_FALSE(w.needs(1, dBHP, 0.4));
    EXPECT_TRUE(w.needs(1, dBHP, 0.1));
    w.failed(1, dBHP, 0.25);
    EXPECT_FALSE(w.needs(1, dBHP, 0.25));
    EXPECT_TRUE(w.needs(1, dBHP, 0.01));

    // A column the import could not take with any window is not tried again.
    imported.fill(std::nan(""));
    w.setWell(3, imported);
    EXPECT_FALSE(w.needs(3, dBHP, 0.01));
    EXPECT_FALSE(w.needs(3, dBHP, 0.4));

    // Data columns and wells outside the store never need it.
    EXPECT_FALSE(w.needs(1, ColumnLayout::BHP, 0.4));
    EXPECT_FALSE(w.needs(0, dBHP, 0.4));
    w.clear();
    EXPECT_TRUE(w.needs(1, dBHP, 0.1));
}
