/*
 * Installs a TestLog the way the import and Continue do. It builds an ImportedLog with depth first
 * and one column per curve, then stores it as the loaded log. Next it stores the curve assignment
 * texts and writes the matrix and fluid parameters. It then lets the interval depth search turn
 * the first and last depth into the whole zone's rows. Finally it writes the whole-zone Rw if one
 * is set. The depth search runs after the log is stored, because it works on the stored log's
 * depths.
 */
#include "tests/sandrill/support/TestLog.h"

#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"
#include "sandrill/core/import/CurveAssignment.h"
#include "sandrill/core/import/ImportedLog.h"
#include "sandrill/core/import/LoadedLog.h"
#include "sandrill/core/intervals/IntervalRowSearch.h"

namespace sandrill {

namespace {

// Gives the default mnemonic for a curve with no name; any slot not listed, including 0, is named
// "X".
QString mnemonic(int slot)
{
    switch (slot) {
    case LASSlot::GRColumn: return QStringLiteral("GR");
    case LASSlot::SPColumn: return QStringLiteral("SP");
    case LASSlot::DensityColumn: return QStringLiteral("RHOB");
    case LASSlot::NeutronColumn: return QStringLiteral("NPHI");
    case LASSlot::SonicColumn: return QStringLiteral("DT");
    case LASSlot::NmrPorosityColumn: return QStringLiteral("TPHI");
    case LASSlot::RtColumn: return QStringLiteral("RT");
    case LASSlot::RxoColumn: return QStringLiteral("RXO");
    case LASSlot::NmrPermColumn: return QStringLiteral("PERM");
    default: return QStringLiteral("X");
    }
}

} // namespace

void TestLog::install() const
{
    ImportedLog log;
    // curveCount excludes the depth column, while names, units and every row of values include it.
    log.curveCount = static_cast<std::int64_t>(curves.size());
    log.rowCount = static_cast<std::int64_t>(depths.size());
    log.names << depthName;
    log.units << depthUnit;
    for (const Curve &c : curves) {
        log.names << (c.name.isEmpty() ? mnemonic(c.slot) : c.name);
        log.units << QString();
    }
    log.values.reserve(depths.size() * (curves.size() + 1));
    // Values are laid out row by row: the depth, then each curve's sample at row r. Every curve
    // therefore needs at least as many values as there are depths.
    for (std::size_t r = 0; r < depths.size(); ++r) {
        log.values.push_back(depths[r]);
        for (const Curve &c : curves)
            log.values.push_back(c.values[r]);
    }
    LoadedLog::store(std::move(log));

    auto &las = GlobalData_LAS;
    las.LASData(LASSlot::NeutronMatrix) = limestone ? 1 : 0;

    // Entry 0 (depth) is column "0", and every entry no curve claims stays "-99". A curve in slot
    // s gives entry s - DepthColumn its 1-based column number in the stored log. For example,
    // curves[0] in slot DepthColumn + 3 makes texts[3] = "1".
    CurveAssignment::Texts texts;
    texts.fill(QStringLiteral("-99"));
    texts[0] = QStringLiteral("0");
    // A curve whose slot is not above DepthColumn stays in the stored log, but no assignment entry
    // names it.
    for (std::size_t c = 0; c < curves.size(); ++c)
        if (curves[c].slot > LASSlot::DepthColumn)
            texts[static_cast<std::size_t>(curves[c].slot - LASSlot::DepthColumn)] = QString::number(c + 1);
    CurveAssignment::store(texts);

    las.LASData(LASSlot::SonicFluid) = sonicFluid;
    las.LASData(LASSlot::SonicMatrix) = sonicMatrix;
    las.LASData(LASSlot::DensityFluid) = fluidDensity;
    las.LASData(LASSlot::DensityMatrix) = matrixDensity;

    // The whole zone's depths are the log's first and last depth; findTop and findBottom turn them
    // into the top and bottom rows.
    las.LASData(LASSlot::topDepth(1)) = las.LASData(LASSlot::FirstDepth);
    las.LASData(LASSlot::bottomDepth(1)) = las.LASData(LASSlot::LastDepth);
    IntervalRowSearch::findTop(1);
    IntervalRowSearch::findBottom(1);

    // An unset wholeZoneRw leaves LA_RW(1) as it was, for example as GlobalData::resetAll left it.
    if (wholeZoneRw)
        GlobalData_VX_LogAnalysis.LA_RW(1) = *wholeZoneRw;
}

} // namespace sandrill
