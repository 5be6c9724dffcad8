/*
 * Computes the pre-analysis curves for each row of a zone and writes them as CSV: porosities,
 * shale volumes and apparent water resistivity. Input::fromGlobals takes column numbers from the
 * settings vector and parameters from GlobalData_VX_LogAnalysis. columnsOf decides which curves
 * exist, and header and writeTo follow the same order so that names and values line up. writeTo
 * first probes the zone's end rows, then streams one line per row into bytes or atomically to a
 * file.
 */
#include "sandrill/core/export/PreAnalysisCsvWriter.h"

#include "platform/core/NumberText.h"
#include "platform/core/TextFileSave.h"
#include "platform/core/VFailure.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"
#include "sandrill/core/import/MissingSample.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace sandrill {

namespace {

// A column setting of 0 or below means the curve is not assigned.
bool assigned(double column) { return column > 0; }

// Column settings are stored as doubles; for example, 3.9 reads column 3.
std::int64_t columnOf(double column) { return static_cast<std::int64_t>(std::trunc(column)); }

// A NaN ends as 0, because std::max(0.0, NaN) returns its first argument.
double limit01(double v) { return std::min(1.0, std::max(0.0, v)); }

// Which curves are assigned; nd() is the neutron-density pair, which PHIND, Vsh-ND and RWA-ND
// need.
struct Columns
{
    bool den, neu, son, nmr, gr, sp, rt;
    bool nd() const { return den && neu; }
};

Columns columnsOf(const PreAnalysisCsvWriter::Input &in)
{
    return {assigned(in.colRHOB), assigned(in.colNPHI), assigned(in.colDT), assigned(in.colNMR),
            assigned(in.colGR),   assigned(in.colSP),   assigned(in.colRT)};
}

} // namespace

// top and bottom are inclusive row numbers of the log.
PreAnalysisCsvWriter::Input PreAnalysisCsvWriter::Input::fromGlobals(const QString &wellName, std::int64_t top,
                                                                     std::int64_t bottom)
{
    const auto &las = GlobalData_LAS;
    const auto &va = GlobalData_VX_LogAnalysis;
    Input in;
    in.log = &las.LASLogData;
    in.colGR = las.LASData(LASSlot::GRColumn);
    in.colSP = las.LASData(LASSlot::SPColumn);
    in.colRHOB = las.LASData(LASSlot::DensityColumn);
    in.colNPHI = las.LASData(LASSlot::NeutronColumn);
    in.colDT = las.LASData(LASSlot::SonicColumn);
    in.colNMR = las.LASData(LASSlot::NmrPorosityColumn);
    in.colRT = las.LASData(LASSlot::RtColumn);
    in.rhoFluid = las.LASData(LASSlot::DensityFluid);
    in.rhoMatrix = las.LASData(LASSlot::DensityMatrix);
    in.gr0 = va.LA_GR0;
    in.gr100 = va.LA_GR100;
    in.sp0 = va.LA_SP0;
    in.sp100 = va.LA_SP100;
    in.npShale = va.LA_NPShale;
    in.dpShale = va.LA_DPShale;
    in.dtMatrix = va.LA_DTMatrix;
    in.dtWater = va.LA_DTWater;
    in.waterA = va.LA_WaterA;
    in.waterM = va.LA_WaterM;
    in.wellName = wellName;
    in.top = top;
    in.bottom = bottom;
    return in;
}

// The order here must match the put() calls in writeTo column for column. For example, density,
// neutron, GR and RT give Depth,PHID,PHIN,PHIND,Vsh-GR,Vsh-Clavier,Vsh-ND,RWA-D,RWA-N,RWA-ND.
QByteArray PreAnalysisCsvWriter::header(const Input &in)
{
    const Columns c = columnsOf(in);
    QByteArray h = "Depth";
    if (c.den)
        h += ",PHID";
    if (c.neu)
        h += ",PHIN";
    if (c.son)
        h += ",PHIS";
    if (c.nd())
        h += ",PHIND";
    if (c.nmr)
        h += ",PHI-CMR";
    if (c.gr)
        h += ",Vsh-GR,Vsh-Clavier";
    if (c.sp)
        h += ",Vsh-SP";
    if (c.nd())
        h += ",Vsh-ND";
    if (c.rt) {
        if (c.den)
            h += ",RWA-D";
        if (c.neu)
            h += ",RWA-N";
        if (c.son)
            h += ",RWA-S";
        if (c.nd())
            h += ",RWA-ND";
        if (c.nmr)
            h += ",RWA-CMR";
    }
    return h;
}

bool PreAnalysisCsvWriter::writeTo(QIODevice &device, const Input &in)
{
    // A missing log raises a VFailure rather than writing an empty file.
    if (!in.log)
        throw VFailure(VFailure::Kind::NilObject, "no log");
    const VArray2D<double> &log = *in.log;
    const Columns c = columnsOf(in);

    // Every row and column read must exist: checked once before writing.
    const std::int64_t cGR = columnOf(in.colGR), cSP = columnOf(in.colSP), cDen = columnOf(in.colRHOB),
                       cNeu = columnOf(in.colNPHI), cDT = columnOf(in.colDT), cNMR = columnOf(in.colNMR),
                       cRT = columnOf(in.colRT);
    // When top is after bottom the zone is empty: nothing is probed, and the file holds only the
    // title, the well name and the header.
    if (in.top <= in.bottom) {
        for (const std::int64_t r : {in.top, in.bottom}) {
            // Rows are contiguous, so probing only the top and bottom rows covers every row
            // between them; column 0, the depth, is probed too because every line starts with it.
            log(r, 0);
            const std::pair<bool, std::int64_t> used[] = {{c.gr, cGR},   {c.sp, cSP},   {c.den, cDen}, {c.neu, cNeu},
                                                          {c.son, cDT},  {c.nmr, cNMR}, {c.rt, cRT}};
            for (const auto &[on, col] : used)
                if (on)
                    log(r, col);
        }
    }

    QByteArray block;
    block.reserve(TextFileSave::BlockSize);
    block += "Varnex preJRW Data,,\n";
    block += in.wellName.toUtf8();
    block += '\n';
    block += header(in);
    block += '\n';

    const double rhoDiv = in.rhoMatrix - in.rhoFluid;
    // The 0.0001 keeps these divisors from being 0 when the two end values are equal. For example,
    // GR0 20 and GR100 120 give 100.0001, and a reading of 70 gives an index of about 0.5.
    const double grDiv = in.gr100 - in.gr0 + 0.0001;
    const double spDiv = in.sp100 - in.sp0 + 0.0001;
    const double ndDiv = in.npShale - in.dpShale + 0.0001;
    const double dtDiv = in.dtWater - in.dtMatrix + 0.0001;
    const double m = in.waterM, a = in.waterA;
    auto put = [&](double v) {
        block += ',';
        block += NumberText::str(v).toLatin1();
    };

    for (std::int64_t r = in.top; r <= in.bottom; ++r) {
        block += NumberText::str(log.at(r, 0)).toLatin1();
        const double rhob = c.den ? log.at(r, cDen) : 0;
        const double nphi = c.neu ? log.at(r, cNeu) : 0;
        // For example, matrix 2.65, fluid 1.0 and a reading of 2.40 give 0.25/1.65, about 0.1515.
        const double phid = c.den ? (in.rhoMatrix - rhob) / rhoDiv : 0;
        const double phis = c.son ? (log.at(r, cDT) - in.dtMatrix) / dtDiv : 0;
        // Computed for every row but written only when both curves are assigned.
        const double phind = (nphi + phid) * 0.5;
        const double nmr = c.nmr ? log.at(r, cNMR) : 0;

        if (c.den)
            put(phid);
        if (c.neu)
            put(nphi);
        if (c.son)
            put(phis);
        if (c.nd())
            put(phind);
        if (c.nmr)
            put(nmr);
        if (c.gr) {
            const double g = log.at(r, cGR);
            // A gamma-ray reading below -90 counts as missing and writes 0 in both shale columns.
            if (g < -90) {
                put(0);
                put(0);
            } else {
                const double v = limit01((g - in.gr0) / grDiv);
                put(v);
                // Clavier's correction. Because v is clamped to [0,1], (v+0.7)² is at most 2.89,
                // below 3.38, so the root's argument stays positive; v = 0.5 gives 1.7 - √1.94,
                // about 0.307.
                put(1.7 - std::sqrt(3.38 - (v + 0.7) * (v + 0.7)));
            }
        }
        if (c.sp) {
            const double s = log.at(r, cSP);
            // SP decides missing readings with MissingSample::is rather than the -90 limit used
            // for gamma ray, density and neutron.
            put(MissingSample::is(s) ? 0.0 : limit01((s - in.sp0) / spDiv));
        }
        // 0 when either the density or the neutron reading is below -90.
        if (c.nd())
            put(rhob < -90 || nphi < -90 ? 0.0 : limit01((nphi - phid) / ndDiv));
        if (c.rt) {
            const double rt = log.at(r, cRT);
            // Apparent Rw is Rt·φ^m/a: Rt 10, φ 0.2, m 2 and a 1 give 0.4. The calls below keep
            // the header's RWA order.
            auto rwa = [&](double phi) { put(rt * std::pow(phi, m) / a); };
            if (c.den)
                rwa(phid);
            if (c.neu)
                rwa(nphi);
            if (c.son)
                rwa(phis);
            if (c.nd())
                rwa(phind);
            if (c.nmr)
                rwa(nmr);
        }
        block += '\n';
        // Flushing per row keeps memory near one block for long zones; a failed flush ends the
        // write with false.
        if (!TextFileSave::flushIfFull(device, block))
            return false;
    }
    return TextFileSave::flush(device, block);
}

QByteArray PreAnalysisCsvWriter::bytes(const Input &in)
{
    return TextFileSave::collect([&](QIODevice &d) { return writeTo(d, in); });
}

// Goes through saveAtomically, so a false return comes with a message in error, and the earlier
// file is left in place.
bool PreAnalysisCsvWriter::write(const QString &path, const Input &in, QString *error)
{
    return TextFileSave::saveAtomically(path, [&](QIODevice &d) { return writeTo(d, in); }, error);
}

} // namespace sandrill
