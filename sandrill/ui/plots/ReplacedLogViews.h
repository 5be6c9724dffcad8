#pragma once

namespace sandrill {

// What the windows show of a log that is gone without another in its place
// (Clear Data, a model stored without a log): the main window's results grid
// and the import table emptied, the plot rows set over the log now loaded,
// and the tracks of the log plot, pre-analysis and results windows emptied
// with any build left due for their next showing. Their next showing draws
// what there is now.
class ReplacedLogViews
{
public:
    static void clear();
};

} // namespace sandrill
