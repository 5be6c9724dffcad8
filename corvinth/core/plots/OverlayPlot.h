#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace corvinth {

// The numbers of one forward or reverse overlay plot: one well's column drawn
// as it is (the reference trace) and the other well's column moved by the
// delay and the start-date offset, brought to the reference mean and then
// stretched about a pivot sample by the plot's factor and moved by its shift
// (the normalised trace). Plain values in, plain values out; the settings
// window turns them into graph calls.
class OverlayPlot
{
public:
    struct Limits
    {
        double minX = -1, maxX = 1, minY = -1, maxY = 1;
        bool operator==(const Limits &) const = default;
    };

    // One side of the plot: the well ticked in its list (if any) and the
    // column ticked for this plot (if any). t and v hold `count` samples.
    struct Side
    {
        bool wellTicked = false;
        bool columnTicked = false;
        QString wellName;
        QString columnName;
        const double *t = nullptr;
        const double *v = nullptr;
        std::int64_t count = 0;
        bool present() const { return wellTicked && columnTicked; }
    };

    struct Request
    {
        bool reverse = false;
        Side reference;
        Side normalised;
        double interDelay = 0;    // days
        std::int64_t intDays = 0; // base start to interfering start, days
        double scale = 1;
        double shift = 0;
        bool keepStoredLimits = false; // a scaling, shift or delay change flag is set
        // The plot showed a series before this rebuild. One that did not
        // (placeholder lines, or a plot that could not be formed) is fitted to
        // its data whatever the change flags: its stored limits are those of
        // the empty plot.
        bool wasFormed = true;
        Limits stored;                 // the plot's stored limits
        unsigned typedLimits = 0;      // limits the engineer typed (PlotSlots bits): stored ones stay
        QString yLabel;                // the plot's y-axis label before the rebuild
        bool yLabelTyped = false;      // that label was typed by the engineer: it stays
    };

    struct Trace
    {
        std::vector<double> x, y;
        QString name;
    };

    struct Result
    {
        std::optional<Trace> reference;  // drawn black
        std::optional<Trace> normalised; // drawn in the graph's next palette colour
        QString yLabel;
        std::optional<Limits> referenceFit; // the reference trace's own fit, x from at most 0
        Limits limits;                      // what the graph shows and the plot stores
        unsigned typedLimits = 0;           // the typed limits still kept (an axis they crossed on is fitted)
        // The selection asks for a normalised trace that cannot be formed
        // (too few samples for the means or the pivot, a mean of 0): the plot
        // is left empty.
        bool notFormed = false;
    };

    static constexpr std::int64_t PivotSample = 5;

    // The plot's series and limits; an axis whose kept limits meet or cross
    // is fitted whole to the series, and its typed bits are dropped.
    static Result build(const Request &request);
    // Limits with those named by the bits taken from `from`.
    static Limits keep(Limits limits, const Limits &from, unsigned bits);
    // The fitted limits with the typed ones named by `bits` in their place,
    // except on an axis where one typed limit would meet or cross the fitted
    // other: that axis keeps its fit and its bits are taken out of `bits`.
    // An axis whose two limits were both typed keeps them as typed.
    static Limits keepTyped(const Limits &fitted, const Limits &typed, unsigned &bits);
    // The y-axis label the plot takes from its choices: the reference column,
    // "Norm-" and the normalised column, or both joined by " & "; the label it
    // has when no column is chosen on either side.
    static QString labelOf(const Request &request);

    // Which plot groups a rebuild renews: group 0 while plot 0 or 1 is
    // current, group 1 while plot 2 or 3 is; with the delay flag set also a
    // group whose forward x maximum field reads above 1 (group 1 only while
    // two groups are shown). forwardPlot is the current group's forward plot.
    struct Groups
    {
        bool group0 = false;
        bool group1 = false;
        std::int64_t forwardPlot = 0;
    };
    static Groups groupsToRebuild(std::int64_t currentPlot, bool delayFlag, double maxX0, double maxX2,
                                  bool twoGroups);

    // The limits of a graph fitted to the given traces (linear axes).
    static Limits fit(const std::vector<const Trace *> &traces);

private:
    // The plot as the change flags and the data give it, before the typed limits.
    static Result buildFitted(const Request &request);
};

} // namespace corvinth
