/*
 * Works out which log readings each plotted curve is computed from, which of those readings are
 * missing on each row, and turns those rows into gaps in a curve's x values. A caller first gets a
 * bit set from preCurveInputs or resultInputs, then asks missingRows for a row range, then calls
 * apply on each curve's x with that curve's own bits. missingRows keeps its last few answers in a
 * static list shared by all callers and guarded by a mutex. Each answer is tied to the log's
 * address and stamp, so it is reused only while the log is unchanged.
 */
#include "sandrill/core/plots/PlotGaps.h"

#include "platform/core/ParallelRows.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"
#include "sandrill/core/globals/LASSlot.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <cmath>

namespace sandrill {

namespace {

// An entry counts as assigned only when positive, so the -99 marker, zero and any negative value
// all mean unassigned.
bool assigned(const VArray<double> &settings, int slot)
{
    return settings(slot) > 0;
}

} // namespace

// The Rwa curves break out of the switch to share one return that adds Rt to their porosity
// readings. For example, RwaND gives Depth|Rt|Density|Neutron = 1+128+8+16 = 153. Any curve not
// listed depends on depth alone.
PlotGaps::Inputs PlotGaps::preCurveInputs(int curve)
{
    using E = LogAnalysisEngine;
    Inputs porosity = 0;
    switch (curve) {
    case E::VshGR:
    case E::VshClav:
        return Depth | GR;
    case E::VshSP:
        return Depth | SP;
    case E::VshND:
    case E::PHIND:
        return Depth | Density | Neutron;
    case E::PHID:
        return Depth | Density;
    case E::PHIN:
        return Depth | Neutron;
    case E::PHIS:
        return Depth | Sonic;
    case E::TPHI:
        return Depth | NmrPorosity;
    case E::RwaD:
        porosity = Density;
        break;
    case E::RwaN:
        porosity = Neutron;
        break;
    case E::RwaS:
        porosity = Sonic;
        break;
    case E::RwaND:
        porosity = Density | Neutron;
        break;
    case E::RwaNMR:
        porosity = NmrPorosity;
        break;
    default:
        return Depth;
    }
    return Depth | Rt | porosity;
}

// Each estimate builds on the one before it: the shale-corrected porosity models take in vsh's
// readings, sw takes phi plus Rt (and vsh for models 2 and 3), perm equals phi, and pay is the
// union of all four. For example, shale 1, porosity 2 and sw 2 give vsh 3, phi 11, sw 139, perm 11
// and pay 139. A model code not listed leaves that estimate at Depth.
PlotGaps::ResultInputs PlotGaps::resultInputs(double shaleModel, double porosityModel, double swModel,
                                              const VArray<double> &settings)
{
    ResultInputs r;
    const bool hasND = assigned(settings, LASSlot::DensityColumn) && assigned(settings, LASSlot::NeutronColumn);
    if (shaleModel == 1 || shaleModel == 2)
        r.vsh |= GR;
    else if (shaleModel == 3)
        r.vsh |= SP;
    else if (shaleModel == 4)
        r.vsh |= Density | Neutron;
    else if (shaleModel == 5) {
        // Model 5 takes only the estimates whose curves are assigned, and the density-neutron
        // estimate needs both of its curves.
        if (assigned(settings, LASSlot::GRColumn))
            r.vsh |= GR;
        if (assigned(settings, LASSlot::SPColumn))
            r.vsh |= SP;
        if (hasND)
            r.vsh |= Density | Neutron;
    }

    if (porosityModel == 1)
        r.phi |= Sonic | r.vsh;
    else if (porosityModel == 2)
        r.phi |= Density | r.vsh;
    else if (porosityModel == 3)
        r.phi |= Neutron | r.vsh;
    else if (porosityModel == 4)
        r.phi |= Density | Neutron;
    else if (porosityModel == 5)
        r.phi |= Density | Neutron | r.vsh;
    else if (porosityModel == 6)
        r.phi |= NmrPorosity;

    r.sw = r.phi | Rt;
    if (swModel == 2 || swModel == 3)
        r.sw |= r.vsh;
    r.perm = r.phi;
    r.pay = r.vsh | r.phi | r.sw | r.perm;
    return r;
}

PlotGaps::ResultInputs PlotGaps::resultInputsFromGlobals()
{
    const auto &va = GlobalData_VX_LogAnalysis;
    return resultInputs(va.LA_ShaleModel, va.LA_PorosityModel, va.LA_SwModel, GlobalData_LAS.LASData);
}

// Collects the (bit, column) pairs to test. Depth is column 0 when the log has any column. Each
// curve's column is its setting truncated, which must lie in 1..colUbound: a setting of 3.7 gives
// column 3, and 0.5 passes assigned but truncates to 0 and is dropped.
std::vector<PlotGaps::Inputs> PlotGaps::missingRows(const VArray2D<double> &log, const VArray<double> &settings,
                                                    Inputs wanted, std::int64_t first, std::int64_t last)
{
    struct Reading
    {
        Inputs bit;
        std::int64_t column;
    };
    static constexpr struct
    {
        Inputs bit;
        int slot;
    } curves[] = {{GR, LASSlot::GRColumn},          {SP, LASSlot::SPColumn},
                  {Density, LASSlot::DensityColumn}, {Neutron, LASSlot::NeutronColumn},
                  {Sonic, LASSlot::SonicColumn},     {NmrPorosity, LASSlot::NmrPorosityColumn},
                  {Rt, LASSlot::RtColumn}};
    std::vector<Reading> readings;
    if ((wanted & Depth) && log.colUbound() >= 0)
        readings.push_back({Depth, 0});
    for (const auto &c : curves) {
        if (!(wanted & c.bit) || !assigned(settings, c.slot))
            continue;
        const double e = std::trunc(settings(c.slot));
        if (e >= 1 && e <= static_cast<double>(log.colUbound()))
            readings.push_back({c.bit, static_cast<std::int64_t>(e)});
    }

    // An inverted range or nothing to test gives an empty list without touching the cache.
    std::vector<Inputs> rows;
    if (last < first || readings.empty())
        return rows;

    // A redraw asks again for rows it asked for before (every run of the
    // analysis redraws its tracks): the answer stands while the log's stamp
    // is the same.
    struct Answer
    {
        const VArray2D<double> *log;
        VArrayStamp stamp;
        std::vector<std::int64_t> key; // bit and column of each reading, first, last
        std::vector<Inputs> rows;
    };
    static std::mutex answersLock;
    static std::deque<Answer> answers;
    constexpr std::size_t AnswersKept = 4;
    // The key holds every tested pair plus the range, so a different wanted set or range is a
    // different answer.
    std::vector<std::int64_t> key;
    for (const Reading &g : readings) {
        key.push_back(g.bit);
        key.push_back(g.column);
    }
    key.push_back(first);
    key.push_back(last);
    {
        // Stale answers are removed and the lookup is done under the lock. The lock is released
        // before the scan, so scans run unlocked.
        const std::lock_guard<std::mutex> lock(answersLock);
        // Answers for an earlier state of this log are never asked for again.
        std::erase_if(answers, [&](const Answer &a) { return a.log == &log && !(a.stamp == log.stamp()); });
        // A hit needs the same log object, the same stamp and an equal key, and returns a copy of
        // the stored rows.
        for (const Answer &a : answers)
            if (a.log == &log && a.stamp == log.stamp() && a.key == key)
                return a.rows;
    }
    const VArrayStamp stamp = log.stamp();

    // The scan is clamped to the log's rows. Rows of the range outside the log keep 0; for
    // example, first = -5 starts the scan at row 0.
    const std::int64_t lo = std::max<std::int64_t>(first, 0), hi = std::min(last, log.rowUbound());
    // ORs together the bit of every missing reading on row r; GR and Rt missing gives 2|128 = 130.
    auto missingAt = [&](std::int64_t r) {
        Inputs m = 0;
        for (const Reading &g : readings)
            m |= isMissing(log.at(r, g.column)) ? g.bit : Inputs(0);
        return m;
    };
    // The rows are read over the cores (each sits on its own cache lines of
    // the log). The list is made only when a row misses something: a log
    // without absent readings costs one read pass and no memory.
    constexpr std::int64_t RowsPerPart = 131072;
    // The first pass only asks whether any row misses something. Each part stops at its own first
    // missing row and sets the shared atomic flag.
    std::atomic<bool> anyMissing{false};
    ParallelRows::run(
        lo, hi,
        [&](std::int64_t from, std::int64_t to) {
            for (std::int64_t r = from; r <= to; ++r) {
                if (missingAt(r) != 0) {
                    anyMissing = true;
                    return;
                }
            }
        },
        RowsPerPart);
    // Adds the newest answer at the front and drops the oldest beyond four. The key is moved here,
    // so remember must run exactly once per call, which both paths below do.
    auto remember = [&](const std::vector<Inputs> &found) {
        const std::lock_guard<std::mutex> lock(answersLock);
        answers.push_front({&log, stamp, std::move(key), found});
        if (answers.size() > AnswersKept)
            answers.pop_back();
    };
    // The empty list is cached too. apply treats it as no change, since it loops over
    // min(x.size(), rows.size()) = 0 entries.
    if (!anyMissing) {
        remember(rows);
        return rows;
    }
    // The list covers the whole requested range, indexed r - first. Each part writes only its own
    // indices, so the parallel writes need no lock.
    rows.assign(static_cast<std::size_t>(last - first + 1), 0);
    ParallelRows::run(
        lo, hi,
        [&](std::int64_t from, std::int64_t to) {
            for (std::int64_t r = from; r <= to; ++r)
                rows[static_cast<std::size_t>(r - first)] = missingAt(r);
        },
        RowsPerPart);
    remember(rows);
    return rows;
}

std::vector<PlotGaps::Inputs> PlotGaps::missingRowsFromGlobals(Inputs wanted, std::int64_t first,
                                                               std::int64_t last)
{
    return missingRows(GlobalData_LAS.LASLogData, GlobalData_LAS.LASData, wanted, first, last);
}

// Only the first min(x.size(), rows.size()) entries are touched. For example, rows[k] = GR|Rt with
// inputs Depth|GR matches on GR, so x[k] becomes a gap.
void PlotGaps::apply(std::vector<double> &x, const std::vector<Inputs> &rows, Inputs inputs)
{
    const std::size_t n = std::min(x.size(), rows.size());
    for (std::size_t k = 0; k < n; ++k)
        if (rows[k] & inputs)
            x[k] = Gap;
}

} // namespace sandrill
