// A model load that runs out of memory part-way keeps the log it was to
// replace: the global allocation functions of this test program fail the
// n-th request from a chosen moment on, for every n in turn.
#include "sandrill/core/models/LogModelRecord.h"
#include "tests/support/AllocationWatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace sandrill;
using allocationwatch::failed;
using allocationwatch::untilFailure;

namespace {

// Every lasData slot is -99 except the curve count, the row count and the neutron matrix. A model
// with no curves therefore has no log, and its depth column slot also stays -99.
LogModel modelWithLog(std::int64_t curves, std::int64_t rows)
{
    LogModel m;
    m.unitWord = QStringLiteral("Oilfield");
    for (double &v : m.lasData)
        v = -99;
    m.lasData[LASSlot::CurveCount] = static_cast<double>(curves);
    m.lasData[LASSlot::RowCount] = static_cast<double>(rows);
    m.lasData[LASSlot::NeutronMatrix] = 0;
    if (curves > 0) {
        m.lasData[LASSlot::DepthColumn] = 0;
        m.curves = curves;
        m.rows = rows;
        m.names = VArray<QString>(curves, QStringLiteral("C"));
        m.units = VArray<QString>(curves, QStringLiteral("U"));
        m.log.reset(rows, curves);
        for (std::int64_t r = 1; r <= rows; ++r)
            for (std::int64_t c = 0; c <= curves; ++c)
                m.log(r, c) = c == 0 ? 1000 + 0.5 * static_cast<double>(r) : std::sin(static_cast<double>(r * 3 + c));
    }
    return m;
}

// Each element holds minus its own index, so a sample that is partly overwritten or moved no
// longer matches the copy.
VArray2D<double> oldLog(std::int64_t rows, std::int64_t curves)
{
    VArray2D<double> log;
    log.reset(rows, curves);
    for (std::int64_t i = 0; i < log.rows() * log.cols(); ++i)
        log.data()[i] = -static_cast<double>(i);
    return log;
}

// Compares the bytes rather than the values, so a NaN or the sign of a zero also counts as a
// difference.
bool sameLog(const VArray2D<double> &a, const VArray2D<double> &b)
{
    return a.rows() == b.rows() && a.cols() == b.cols()
           && std::memcmp(a.data(), b.data(), sizeof(double) * static_cast<std::size_t>(a.rows() * a.cols())) == 0;
}

} // namespace

TEST(LogModelRecordAllocation, AFailureAtAnyStepLeavesTheReplacedLogWhole)
{
    // Large enough for the samples to be read in several parts.
    const QByteArray large = LogModelRecord::encode(modelWithLog(3, 200000));
    const QByteArray small = LogModelRecord::encode(modelWithLog(2, 40));
    const QByteArray bare = LogModelRecord::encode(modelWithLog(0, 0));
    struct Case
    {
        const char *what;
        const QByteArray &record;
        std::int64_t replacedRows, replacedCurves;
    };
    // The large record needs 200000 rows by 3 curves, so the first case can reuse the old buffer
    // and the second cannot. The last case decodes a record that has no log at all.
    const Case cases[] = {
        {"read into the old log's memory, in parts", large, 200000, 3},
        {"read into new memory, in parts", large, 1000, 3},
        {"read into the old log's memory", small, 40, 2},
        {"a model without a log", bare, 40, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const LogModelRecord::Decoded plain = LogModelRecord::decode(c.record);
        ASSERT_TRUE(plain.ok());
        int failuresSeen = 0;
        // Each pass lets n more requests through before the first refusal. The loop ends at the
        // first decode that is never refused.
        for (long n = 0;; ++n) {
            VArray2D<double> replaced = oldLog(c.replacedRows, c.replacedCurves);
            // The copy and the pointer are taken before untilFailure is set, so their own
            // allocations are never refused.
            const VArray2D<double> before = replaced;
            const double *memory = std::as_const(replaced).data();
            LogModelRecord::Decoded d;
            bool refused = false;
            // Cleared on each pass, so afterwards it tells whether any request was refused during
            // this decode.
            failed = false;
            untilFailure = n;
            try {
                d = LogModelRecord::decode(c.record, replaced);
            } catch (const std::bad_alloc &) {
                refused = true;
            }
            // Disarmed before the checks, since the checks allocate too.
            untilFailure = -1;
            if (refused) {
                ++failuresSeen;
                EXPECT_EQ(std::as_const(replaced).data(), memory) << "request " << n;
                EXPECT_TRUE(sameLog(replaced, before)) << "request " << n;
                continue;
            }
            // A refused thread only runs its part here: the model is whole.
            ASSERT_TRUE(d.ok()) << "request " << n;
            EXPECT_TRUE(sameLog(d.model.log, plain.model.log)) << "request " << n;
            EXPECT_EQ(d.model.names, plain.model.names) << "request " << n;
            // A decode can succeed even though a request was refused, so only a pass with no
            // refusal at all ends the search.
            if (!failed)
                break; // every request of the load was served
        }
        // Shows that the watch reached the decode's own allocations rather than passing untouched.
        EXPECT_GT(failuresSeen, 0);
    }
}
