/*
 * Tests PlotGaps, which decides where plotted curves must break. missingRows checks each row in a
 * range for a null reading in any requested, assigned input. It returns one flag set per row, or
 * an empty list when nothing is missing. apply writes NaN into a value array wherever a row's
 * flags meet a given mask. preCurveInputs and resultInputs give the inputs each curve reads, and
 * Depth is part of every mask.
 */
#include "sandrill/core/plots/PlotGaps.h"

#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/LASSlot.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sandrill;

namespace {

constexpr double Null = -999.25;
using G = PlotGaps;

// Depth, GR, SP, RHOB, NPHI, DT, TPHI, RT over rows 1..5; every curve assigned.
struct Log
{
    // Columns 0..7 are used: depth, GR, SP, RHOB, NPHI, DT, TPHI, RT, in the order of the settings
    // slots.
    VArray2D<double> log;
    VArray<double> settings{100};

    Log()
    {
        const double rows[5][8] = {
            {1000, 45, -20, 2.40, 0.20, 80, 0.18, 20},
            {1001, Null, -25, 2.45, 0.22, 85, 0.19, 25},
            {1002, 70, -30, -99, 0.24, 90, 0.20, -99.01},
            {Null, 90, -35, 2.35, 0.25, 95, 0.21, 30},
            {1004, 120, Null, 2.30, 0.27, Null, 0.22, 35},
        };
        log.redim(5, 7);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 8; ++c)
                log(r + 1, c) = rows[r][c];
        for (int e = LASSlot::DepthColumn; e <= LASSlot::RtColumn; ++e)
            settings(e) = e - LASSlot::DepthColumn;
    }
};

} // namespace

TEST(PlotGaps, MissingReadingsOfEachRow)
{
    Log f;
    // Only what is asked for counts; -99 itself is a reading.
    EXPECT_EQ(G::missingRows(f.log, f.settings, G::Everything, 1, 5),
              (std::vector<G::Inputs>{0, G::GR, G::Rt, G::Depth, G::SP | G::Sonic}));
    EXPECT_EQ(G::missingRows(f.log, f.settings, G::Depth | G::Density, 1, 5),
              (std::vector<G::Inputs>{0, 0, 0, G::Depth, 0}));
    // A part of the log: one entry per row of the part.
    EXPECT_EQ(G::missingRows(f.log, f.settings, G::GR | G::SP, 2, 3), (std::vector<G::Inputs>{G::GR, 0}));
    // Nothing missing: an empty list, as for an empty range.
    EXPECT_TRUE(G::missingRows(f.log, f.settings, G::Density | G::Neutron, 1, 5).empty());
    // An empty list can mean either that nothing is missing or that the range is reversed, as with
    // rows 4..3.
    EXPECT_TRUE(G::missingRows(f.log, f.settings, G::Everything, 4, 3).empty());

    // Unassigned curves and columns the log does not have count as present.
    f.settings(LASSlot::GRColumn) = -99;
    f.settings(LASSlot::SPColumn) = 42;
    EXPECT_EQ(G::missingRows(f.log, f.settings, G::GR | G::SP | G::Sonic, 1, 5),
              (std::vector<G::Inputs>{0, 0, 0, 0, G::Sonic}));

    std::vector<double> x{1, 2, 3, 4, 5};
    // Row 2's GR is in the mask and becomes NaN, while row 3's Rt is not in the mask and stays 3.
    // An empty flag list changes nothing.
    G::apply(x, {0, G::GR, G::Rt, 0, G::SP}, G::GR | G::SP);
    EXPECT_EQ(x[0], 1);
    EXPECT_TRUE(std::isnan(x[1]));
    EXPECT_EQ(x[2], 3);
    EXPECT_TRUE(std::isnan(x[4]));
    G::apply(x, {}, G::Everything); // nothing missing
    EXPECT_EQ(x[3], 4);
}

TEST(PlotGaps, EachCurveBreaksWhereItsOwnReadingsAreMissing)
{
    using E = LogAnalysisEngine;
    const G::Inputs pre[E::PreCurveCount] = {
        G::GR,                       G::GR,      G::SP,     G::Density | G::Neutron, G::Density,
        G::Neutron,                  G::Sonic,   G::Density | G::Neutron,           G::NmrPorosity,
        G::Rt | G::Density,          G::Rt | G::Neutron, G::Rt | G::Sonic, G::Rt | G::Density | G::Neutron,
        G::Rt | G::NmrPorosity};
    // Each pre-curve's mask is Depth plus the inputs in the table above, in the engine's curve
    // order.
    for (int c = 0; c < E::PreCurveCount; ++c)
        EXPECT_EQ(G::preCurveInputs(c), G::Depth | pre[c]) << E::preCurveName(c).toStdString();

    Log f;
    struct Case
    {
        const char *what;
        double shale, porosity, sw;
        G::Inputs vsh, phi, sw_;
    } cases[] = {
        {"GR, density, Archie", 1, 2, 1, G::GR, G::GR | G::Density, G::GR | G::Density | G::Rt},
        {"Clavier, sonic, Simandoux", 2, 1, 2, G::GR, G::GR | G::Sonic, G::GR | G::Sonic | G::Rt},
        {"SP, neutron, Poupon", 3, 3, 3, G::SP, G::SP | G::Neutron, G::SP | G::Neutron | G::Rt},
        {"neutron-density, plain N-D, Archie", 4, 4, 1, G::Density | G::Neutron, G::Density | G::Neutron,
         G::Density | G::Neutron | G::Rt},
        {"minimum of all, shaly N-D", 5, 5, 1, G::GR | G::SP | G::Density | G::Neutron,
         G::GR | G::SP | G::Density | G::Neutron, G::GR | G::SP | G::Density | G::Neutron | G::Rt},
        {"NMR porosity needs no shale volume", 1, 6, 1, G::GR, G::NmrPorosity, G::NmrPorosity | G::Rt},
        {"unknown codes read nothing", 9, 9, 9, 0, 0, G::Rt},
    };
    // Permeability reads what porosity reads, and pay reads the union of the shale volume,
    // porosity and saturation masks. NMR porosity (code 6) takes no shale-volume inputs. Unknown
    // codes read only Rt, for saturation.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const G::ResultInputs r = G::resultInputs(c.shale, c.porosity, c.sw, f.settings);
        EXPECT_EQ(r.vsh, G::Depth | c.vsh);
        EXPECT_EQ(r.phi, G::Depth | c.phi);
        EXPECT_EQ(r.sw, G::Depth | c.sw_);
        EXPECT_EQ(r.perm, r.phi);
        EXPECT_EQ(r.pay, r.vsh | r.phi | r.sw);
    }
    // The minimum model chooses among the estimates the log can give.
    f.settings(LASSlot::SPColumn) = -99;
    f.settings(LASSlot::NeutronColumn) = -99;
    EXPECT_EQ(G::resultInputs(5, 2, 1, f.settings).vsh, G::Depth | G::GR);
}
