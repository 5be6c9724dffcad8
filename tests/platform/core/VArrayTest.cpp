/*
 * Tests two array templates from VArray.h. Both check every index and throw VFailure outside the
 * bounds. The upper bound given is inclusive, so a size of n gives indexes 0 through n. redim
 * keeps the values that still fit and zeroes the rest. VArray2D carries a VArrayStamp that must
 * change with anything that can alter a table, change on nothing that only reads it, and never be
 * shared by two tables.
 */
#include "platform/core/VArray.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// VArray<double>(10) has indexes 0 through 10, which is why ubound() is 10 and a(10) may be
// written. Index 11 and index -1 both throw. A default-made array reports ubound -1 and accepts no
// index at all, not even 0.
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
    // The loop runs to i <= 6, so it fills all seven elements, 0..6, with the values 1..7.
    for (int i = 0; i <= 6; ++i)
        a(i) = i + 1;
    // Shrinking to 3 drops indexes 4..6. Growing back to 6 keeps 0..3, so a(3) still holds 4, and
    // the regained index 4 comes back as 0 rather than its old 5.
    a.redim(3);
    a.redim(6);
    EXPECT_EQ(a(3), 4);
    EXPECT_EQ(a(4), 0);

    VArray2D<double> m(2, 2);
    m(1, 1) = 5;
    // Growing 2 x 2 to 4 x 3 keeps (1,1). Both bounds stay inclusive, so (4,3) exists and is zero,
    // while row 5 or column 4 throws.
    m.redim(4, 3);
    EXPECT_EQ(m(1, 1), 5);
    EXPECT_EQ(m(4, 3), 0);
    EXPECT_THROW(m(5, 0), VFailure);
    EXPECT_THROW(m(0, 4), VFailure);
}

// Whatever can change a table changes its stamp; reading does not; no two
// tables or states share one.
TEST(VArray2D, StampChangesWithEveryChangeAndOnlyThen)
{
    VArray2D<double> t(3, 2);
    t(1, 1) = 5;
    // Each case runs in turn on the same table t, and each is judged by the stamp just before it.
    // Reaching an element through a non-const table counts as a change even when nothing is
    // written, because that access hands out a writable reference. Redim to the same shape counts
    // as a change too.
    const struct
    {
        const char *change;
        std::function<void(VArray2D<double> &)> apply;
        bool changes;
    } cases[] = {
        {"const reads", [](VArray2D<double> &a) {
             const VArray2D<double> &c = a;
             (void)c(1, 1);
             (void)c.data();
             (void)c.at(2, 2);
         }, false},
        {"an element written", [](VArray2D<double> &a) { a(2, 1) = 7; }, true},
        {"an element reached through a non-const table", [](VArray2D<double> &a) { (void)a(2, 1); }, true},
        {"the data reached for writing", [](VArray2D<double> &a) { a.data()[0] = 1; }, true},
        {"redim to the same shape", [](VArray2D<double> &a) { a.redim(3, 2); }, true},
        {"reset", [](VArray2D<double> &a) { a.reset(3, 2); }, true},
        {"adopt", [](VArray2D<double> &a) { a.adopt(std::vector<double>(12, 2.0), 3, 2); }, true},
        {"a copy assigned", [](VArray2D<double> &a) { a = VArray2D<double>(a); }, true},
        {"moved out and back", [](VArray2D<double> &a) {
             // Moving the table out and back leaves the same cells, yet the stamp still has to
             // differ.
             VArray2D<double> aside = std::move(a);
             a = std::move(aside);
         }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        const VArrayStamp before = t.stamp();
        c.apply(t);
        EXPECT_EQ(t.stamp() == before, !c.changes);
    }

    // A copy gets a stamp of its own, and so do two default-made empty tables.
    const VArray2D<double> copy(t);
    EXPECT_FALSE(copy.stamp() == t.stamp());
    EXPECT_FALSE(VArray2D<double>().stamp() == VArray2D<double>().stamp());
    VArray2D<double> source(1, 1);
    const VArrayStamp sourceBefore = source.stamp();
    // The move leaves source empty, and the emptied source must no longer show its old stamp.
    VArray2D<double> taken(std::move(source));
    EXPECT_FALSE(source.stamp() == sourceBefore); // emptied by the move
}
