#include "platform/core/VArray.h"
#include "plotlib/core/TraceValues.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "sandrill/core/plots/DepthColumn.h"
#include "sandrill/ui/plots/TrackReuse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

using namespace sandrill;

namespace {

// A depth column found in the tracks is taken again by the next rebuild while
// the log is as it was; once the log has changed (a model loaded into its
// memory, an edit of a sample) no rebuild can take it, and it is not held on
// beside the new log's tracks.
TEST(TrackReuse, HoldsAFoundDepthColumnOnlyWhileTheLogIsAsItWas)
{
    constexpr std::int64_t n = 300;
    VArray2D<double> log(n, 1);
    std::vector<double> column;
    for (std::int64_t r = 1; r <= n; ++r) {
        log(r, 0) = 1000.0 + 0.5 * static_cast<double>(r);
        column.push_back(DepthColumn::of(log(r, 0)));
    }
    Figure figure;
    figure.Initialize();
    TraceValues depth(column);
    std::vector<double> shale(column.size(), 0.2);
    figure.Graph(0)->PlotValues(std::move(shale), depth);

    // Found by its values, then again by the log's stamp alone.
    EXPECT_EQ(TrackReuse::shownLogDepth({&figure}, log, 1, n).data(), depth.data());
    EXPECT_EQ(TrackReuse::shownLogDepth({&figure}, log, 1, n).data(), depth.data());

    // The tracks drop the column; the log changes in place (same values, new state).
    figure.Initialize();
    log(1, 0) = log(1, 0);
    EXPECT_TRUE(TrackReuse::shownLogDepth({&figure}, log, 1, n).empty());

    // The column is written in place only where nothing else holds it.
    TraceValues mine = depth;
    depth.clear();
    const double *const before = mine.data();
    mine.set(0, 1.0);
    EXPECT_EQ(mine.data(), before) << "a depth column of an earlier state of the log is still held";
}

} // namespace
