/*
 * Fills GlobalData_LAS for the log plot tests in one of two ways. The inline eight-row table is
 * installed through TestLog, and afterwards the two evaluation intervals and the plot range are
 * added. The LAS path stores the log read from a file, assigns its curves by the column numbers
 * given and writes fixed sonic, density and neutron matrix parameters. allTicked returns a track
 * choice with every optional track switched on.
 */
#include "tests/sandrill/support/LogPlotFixture.h"

#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/import/LasReader.h"
#include "sandrill/core/import/LoadedLog.h"
#include "tests/sandrill/support/TestLog.h"

#include <QDir>

namespace sandrill {

namespace LogPlotFixture {

namespace {

// Writes the ten column numbers into the consecutive slots starting at DepthColumn, so columns[0]
// assigns depth and columns[1..9] fill the slots that follow it in order.
void assign(const double (&columns)[10])
{
    auto &las = GlobalData_LAS;
    for (int i = 0; i < 10; ++i)
        las.LASData(LASSlot::DepthColumn + i) = columns[i];
    las.LASData(LASSlot::NeutronMatrix) = 0;
    las.LASData(LASSlot::SonicFluid) = 189;
    las.LASData(LASSlot::SonicMatrix) = 55.5;
    las.LASData(LASSlot::DensityFluid) = 1.0;
    las.LASData(LASSlot::DensityMatrix) = 2.65;
}

} // namespace

void loadSmallLog()
{
    auto &las = GlobalData_LAS;
    // Each row holds the depth followed by the nine curves in the order of names; Null marks an
    // absent sample.
    const double rows[8][10] = {
        {1000, 45, -20, 2.40, 0.20, 80, 0.18, 20, 5, 100},
        {1001, 60, -25, 2.45, 0.22, 85, 0.19, 25, 6, 150},
        {1002, Null, -30, Null, Null, Null, 0.20, Null, 7, Null},
        {1003, 90, Null, 2.35, 0.25, 95, Null, 30, Null, 200},
        {1004, 120, -40, 2.30, 0.27, 100, 0.22, 35, 9, 250},
        {1005, 100, -38, 2.32, 0.26, 98, 0.21, 40, 10, 300},
        {1006, 80, -30, 2.38, 0.24, 90, 0.20, 45, 11, 350},
        {1007, 70, -28, 2.42, 0.21, 84, 0.19, 50, 12, 400},
    };
    const char *names[] = {"GR", "SP", "RHOB", "NPHI", "DT", "TPHI", "RT", "RXO", "PERM"};
    TestLog log;
    log.depthName = QStringLiteral("DEPT");
    for (const auto &row : rows)
        log.depths.push_back(row[0]);
    // Curve c takes column c of every row and the slot c places after DepthColumn, so the table's
    // column order must follow the slot order.
    for (int c = 1; c <= 9; ++c) {
        TestLog::Curve curve{LASSlot::DepthColumn + c, {}, QString::fromLatin1(names[c - 1])};
        for (const auto &row : rows)
            curve.values.push_back(row[c]);
        log.curves.push_back(curve);
    }
    log.sonicFluid = 189;
    log.sonicMatrix = 55.5;
    // With wholeZoneRw unset, install leaves LA_RW(1) as it finds it.
    log.wholeZoneRw.reset();
    // install makes slot 1 the whole zone; slots 2 and 3 then take the intervals, with top depths
    // matching rows 2 (1001) and 5 (1004).
    log.install();
    // Evaluation columns: the well (rows 1..8), interval 1, interval 2.
    las.LASData(LASSlot::topRow(2)) = 2;
    las.LASData(LASSlot::bottomRow(2)) = 4;
    las.LASData(LASSlot::topRow(3)) = 5;
    las.LASData(LASSlot::bottomRow(3)) = 7;
    las.LASData(LASSlot::topDepth(2)) = 1001;
    las.LASData(LASSlot::topDepth(3)) = 1004;
    las.PlotTop = 1;
    las.PlotBottom = 8;
}

bool loadLas(const char *fileName, const double (&columns)[10])
{
    const QString path = QDir(QStringLiteral(VARNEX_TEST_DATA_DIR "/logplot")).filePath(QString::fromLatin1(fileName));
    LogReadResult read = LasReader::readFile(path);
    // A failed read returns before anything is stored, so the previously loaded log and the
    // assignments stay as they were.
    if (!read.ok)
        return false;
    LoadedLog::store(std::move(read.log));
    assign(columns);
    auto &las = GlobalData_LAS;
    las.LASData(LASSlot::topRow(1)) = 1;
    // The whole zone and the plot range both span every row the reader loaded.
    las.LASData(LASSlot::bottomRow(1)) = las.LASData(LASSlot::RowCount);
    las.PlotTop = 1;
    las.PlotBottom = las.LASData(LASSlot::RowCount);
    return true;
}

RawLogTracks::Choices allTicked()
{
    RawLogTracks::Choices c;
    c.phid = c.phin = c.phis = c.nmrPhi = c.rt = c.rxo = c.perm = true;
    return c;
}

} // namespace LogPlotFixture

} // namespace sandrill
