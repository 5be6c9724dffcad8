#pragma once

namespace corvinth {

// Plot numbering: plot group g (0 or 1) owns the forward plot 2g and the
// reverse plot 2g + 1, which are graphs 2g and 2g + 1 of the analysis figure.
// The per-plot arrays are declared 0..8; only plots 0..3 are used.
struct PlotSlots
{
    static constexpr int Ubound = 8;
    static constexpr int UsedCount = 4;
    static constexpr int GroupCount = 2;

    static constexpr int Forward0 = 0;
    static constexpr int Reverse0 = 1;
    static constexpr int Forward1 = 2;
    static constexpr int Reverse1 = 3;

    static constexpr int forwardOf(int group) { return 2 * group; }
    static constexpr int reverseOf(int group) { return 2 * group + 1; }
    static constexpr int groupOf(int plot) { return plot / 2; }
    static constexpr bool isReverse(int plot) { return plot % 2 == 1; }
    // The plot as the settings window names it (its group box's caption);
    // plots 0..3 only.
    static constexpr const char *caption(int plot)
    {
        constexpr const char *captions[UsedCount] = {"Plot Group #1- Forward", "Plot Group #1- Reverse",
                                                     "Plot Group #2- Forward", "Plot Group #2- Reverse"};
        return plot >= 0 && plot < UsedCount ? captions[plot] : "";
    }

    // Elements of GraphTitle(p, .).
    static constexpr int Title = 0;
    static constexpr int XLabel = 1;
    static constexpr int YLabel = 2;
    static constexpr int TitleUbound = 2;

    // The axis limits of a plot as bits of one mask (the limits the engineer
    // typed for it).
    static constexpr unsigned MinXBit = 1;
    static constexpr unsigned MaxXBit = 2;
    static constexpr unsigned MinYBit = 4;
    static constexpr unsigned MaxYBit = 8;
    static constexpr unsigned XBits = MinXBit | MaxXBit;
    static constexpr unsigned YBits = MinYBit | MaxYBit;
    static constexpr unsigned LimitBits = XBits | YBits;
};

} // namespace corvinth
