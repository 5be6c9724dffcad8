#pragma once

#include "platform/core/VArray.h"
#include "plotlib/core/TraceValues.h"
#include "sandrill/core/globals/LASSlot.h"
#include "sandrill/core/plots/PlotGaps.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace sandrill {

// The contents of the four depth tracks of the raw-log plot, as plain data:
// which curves each track shows for the chosen rows, their values (the three
// porosities computed row by row), colours and names. The log plot window
// turns them into traces.
//
// Values below -99 are absent samples: such a row is a gap in the curve (its x
// is NaN, so the line breaks there and a null never stretches a fitted axis or
// lands on a logarithmic track); a row whose depth is absent breaks every
// curve. Column numbers and the row range are checked against the loaded log:
// a curve whose column is not one of the log's curves is left out, and rows
// outside the log are not read.
class RawLogTracks
{
public:
    static constexpr double Unassigned = -99;
    static bool isMissing(double v) { return PlotGaps::isMissing(v); }
    static constexpr double Gap = PlotGaps::Gap;

    static constexpr std::uint32_t Black = 0x000000;
    static constexpr std::uint32_t Red = 0xFF0000;
    static constexpr std::uint32_t Blue = 0x0000FF;
    static constexpr std::uint32_t Green = 0x00FF00;

    // What the window's radio set and check boxes ask for.
    struct Choices
    {
        bool plotGR = true; // ShowData1Button(0)
        bool plotSP = false; // ShowData1Button(1)
        bool phid = false;
        bool phin = false;
        bool phis = false;
        bool nmrPhi = false;
        bool rt = false;
        bool rxo = false;
        bool perm = false;
    };

    // The loaded log and its settings (GlobalData_LAS or a test's own).
    struct Inputs
    {
        const VArray2D<double> &log; // rows 1..N, column 0 depth
        const VArray<QString> &names;
        const VArray<double> &settings; // LASData
        double top;                     // PlotTop
        double bottom;                  // PlotBottom
    };
    static Inputs globalInputs();

    struct Curve
    {
        std::vector<double> x;
        TraceValues y; // minus depth; the curves of one plot share it
        std::uint32_t colour = Black;
        QString name;
    };

    enum class XAxis { Fitted, Fixed };

    struct Track
    {
        int number = 0;     // 1..4
        bool built = false; // false: the figure keeps one empty graph
        std::vector<Curve> curves;
        XAxis xAxis = XAxis::Fitted;
        double minX = 0, maxX = 0; // with XAxis::Fixed
        bool logX = false;
        bool xSixths = false; // X ticked in sixths
    };

    struct Rows
    {
        std::int64_t first = 1;
        std::int64_t last = 0;
        bool empty() const { return first > last; }
        std::int64_t count() const { return empty() ? 0 : last - first + 1; }
    };

    RawLogTracks(const Inputs &in, const Choices &choices);

    // A depth curve is assigned; without one nothing is plotted at all.
    bool depthAssigned() const;
    // Track 1..4 with its curves.
    Track track(int number) const;
    // All four tracks, the log read in one pass over the rows.
    std::array<Track, 4> tracks() const;

    // The track-1 curve alone (GR or SP as the buttons and the assignments
    // give it), or none.
    std::optional<Curve> track1Curve() const;
    // Neither a GR nor an SP column is assigned.
    bool track1Unassigned() const;

    // Rows from top (truncated toward zero) while not beyond bottom, kept
    // within the rows of a log whose last row index is lastRow.
    static Rows rows(double top, double bottom, std::int64_t lastRow);
    // The column an entry assigns: -1 when unassigned (-99) or not one of
    // the curves 1..lastColumn.
    static std::int64_t column(double entry, std::int64_t lastColumn);
    static bool assigned(double entry) { return entry != Unassigned; }

    // Porosities of one sample; none for an absent one.
    static std::optional<double> phid(double bulkDensity, double rhoMatrix, double rhoFluid)
    {
        if (isMissing(bulkDensity))
            return std::nullopt;
        return (rhoMatrix - bulkDensity) / (rhoMatrix - rhoFluid);
    }
    // neutronMatrix: 0 sandstone, any other value limestone.
    static std::optional<double> phin(double neutron, double neutronMatrix, double rhoMatrix)
    {
        if (isMissing(neutron))
            return std::nullopt;
        const double m = neutronMatrix == 0 ? 2.65 : 2.71;
        // A matrix density in kg/m3 is brought to g/cc.
        const double rho = rhoMatrix > 1000 ? rhoMatrix / 1000 : rhoMatrix;
        return neutron + (m - rho) * 0.6667;
    }
    static std::optional<double> phis(double transitTime, double dtFluid, double dtMatrix)
    {
        if (isMissing(transitTime))
            return std::nullopt;
        return (transitTime - dtMatrix) / (dtFluid - dtMatrix);
    }

private:
    enum class Formula { Raw, PHID, PHIN, PHIS };
    // How one curve's x comes from the samples of its column.
    struct Source
    {
        std::int64_t column = -1;
        Formula formula = Formula::Raw;
        double p1 = 0, p2 = 0;
    };
    double entry(int index) const;
    bool isAssigned(int index) const { return assigned(entry(index)); }
    Source source(int columnEntry, Formula formula) const;
    // The track with its curves named and coloured but without values; the
    // source of each curve in sources, in the same order.
    Track describe(int number, std::vector<Source> &sources) const;
    // Fills the curves from their sources, reading the rows once.
    void fill(const std::vector<Source> &sources, const std::vector<Curve *> &curves) const;
    void fillRows(const std::vector<Source> &sources, const std::vector<Curve *> &curves) const;

    const Inputs m_in;
    const Choices m_choices;
    Rows m_rows;
};

} // namespace sandrill
