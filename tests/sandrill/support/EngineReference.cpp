/*
 * Recomputes the log analysis in plain C++ from the loaded LAS globals and the analysis
 * parameters, so tests have a reference. run() checks its inputs, then chains buildInputs,
 * calcVsh, calcPhi, calcSw, calcPerm and calcNetPay over the first zone's rows, and finally sums
 * each zone in use with column(). Each step reads the arrays the earlier steps left in Rows.
 * rowSteps() runs the same chain without the zone sums, and preAnalysis() computes standalone
 * curves for a row range. Arrays in Rows start with a placeholder element 0 and are read by row
 * number through at().
 */
#include "tests/sandrill/support/EngineReference.h"

#include "platform/core/NumberText.h"
#include "platform/core/VFailure.h"
#include "sandrill/core/globals/GlobalData.h"

#include <algorithm>
#include <cmath>

namespace sandrill {

namespace {

using Vec = std::vector<double>;

// Examples: 3.7 gives 3, -3.7 gives -3, NaN gives 0, and 1e20 gives 9e15.
std::int64_t whole(double x)
{
    // Truncation toward zero; absurd values saturate instead of overflowing.
    if (std::isnan(x))
        return 0;
    if (x >= 9e15)
        return static_cast<std::int64_t>(9e15);
    if (x <= -9e15)
        return static_cast<std::int64_t>(-9e15);
    return static_cast<std::int64_t>(std::trunc(x));
}

// An index below 0 or past the end throws VFailure::outOfBounds with the last valid index; run()
// and rowSteps() turn that into a Failed outcome.
double &at(Vec &v, std::int64_t i)
{
    if (i < 0 || i >= static_cast<std::int64_t>(v.size()))
        throw VFailure::outOfBounds(i, static_cast<long long>(v.size()) - 1);
    return v[static_cast<std::size_t>(i)];
}

double las(int i) { return GlobalData_LAS.LASData(i); }

// Raw log value of row r in the column that element i of LASData names.
double raw(std::int64_t r, int i) { return GlobalData_LAS.LASLogData(r, whole(las(i))); }

// Reads column 0, which calcNetPay uses as the depth of row r.
double depth(std::int64_t r) { return GlobalData_LAS.LASLogData(r, 0); }

// Gives 0 instead of an infinity or NaN when the divisor is exactly 0.
double div0(double a, double b) { return b == 0 ? 0.0 : a / b; }

// Non-positive input gives 0, so a resistivity of 0 or below adds nothing to the TOC formulas.
double log10z(double x) { return x > 0 ? std::log(x) / std::log(10.0) : 0.0; }

double limit01(double x) { return x < 0 ? 0.0 : (x > 1 ? 1.0 : x); }

double max0(double x) { return x > 0 ? x : 0.0; }

double min1(double x) { return x < 1 ? x : 1.0; }

// A curve counts as assigned when its column number in LASData is above 0.
bool assigned(int i) { return las(i) > 0; }

// For rows 1 to RowCount, each assigned curve gets the placeholder plus one value per row; an
// unassigned curve keeps only the placeholder, so any later read of it by row goes out of bounds.
// Readings below -99 become 0: -150 gives 0, while -99 itself is kept.
void buildInputs(EngineReference::Rows &w)
{
    const double n = las(LASSlot::RowCount);
    const bool gr = assigned(LASSlot::GRColumn), sp = assigned(LASSlot::SPColumn), de = assigned(LASSlot::DensityColumn), ne = assigned(LASSlot::NeutronColumn),
               dt = assigned(LASSlot::SonicColumn), rt = assigned(LASSlot::RtColumn);
    w.GR = w.SP = w.DP = w.NP = w.DT = w.RT = Vec{0.0};
    const double rhoMa = las(LASSlot::DensityMatrix), rhoF = las(LASSlot::DensityFluid);
    // With the flag at 0 and DensityMatrix 2.65 or 2650, the neutron offset (m - rhoMaG) * 0.6667
    // is 0; with the flag set and 2.65, it adds 0.06 * 0.6667, about 0.04.
    const double m = las(LASSlot::NeutronMatrix) != 0 ? 2.71 : 2.65;
    // A matrix density above 1000 is divided by 1000 only for the neutron offset; DP uses rhoMa as
    // given.
    const double rhoMaG = rhoMa > 1000 ? rhoMa / 1000 : rhoMa;
    for (std::int64_t r = 1; static_cast<double>(r) <= n; ++r) {
        if (gr) {
            const double v = raw(r, LASSlot::GRColumn);
            w.GR.push_back(v < -99 ? 0.0 : v);
        }
        if (sp) {
            const double v = raw(r, LASSlot::SPColumn);
            w.SP.push_back(v < -99 ? 0.0 : v);
        }
        if (de) {
            const double v = raw(r, LASSlot::DensityColumn);
            // Example: rhoMa 2.65, rhoF 1.0 and a reading of 2.3 give 0.35 / 1.65 = 0.212; equal
            // matrix and fluid densities give 0.
            w.DP.push_back(v < -99 ? 0.0 : div0(rhoMa - v, rhoMa - rhoF));
        }
        if (ne) {
            const double v = raw(r, LASSlot::NeutronColumn);
            w.NP.push_back(v < -99 ? 0.0 : (m - rhoMaG) * 0.6667 + v);
        }
        if (dt) {
            const double v = raw(r, LASSlot::SonicColumn);
            w.DT.push_back(v < -99 ? 0.0 : v);
        }
        if (rt) {
            const double v = raw(r, LASSlot::RtColumn);
            w.RT.push_back(v < -99 ? 0.0 : v);
        }
    }
}

// Builds four shale estimates per row from first to last, each clamped to 0..1: 0 a linear GR
// index, 1 a curve of that index, 2 the SP index, and 3 neutron minus density porosity over the
// shale difference. LA_ShaleModel 1 to 4 picks one directly. Model 5 picks the one with the lowest
// mean, the first on a tie. Any other model leaves vsh with only its placeholder.
void calcVsh(EngineReference::Rows &w, std::int64_t first, std::int64_t last)
{
    const auto &p = GlobalData_VX_LogAnalysis;
    const bool gr = assigned(LASSlot::GRColumn), sp = assigned(LASSlot::SPColumn), nd = assigned(LASSlot::DensityColumn) && assigned(LASSlot::NeutronColumn);
    std::array<Vec, 4> est{Vec{0.0}, Vec{0.0}, Vec{0.0}, Vec{0.0}};
    std::array<double, 4> sum{0, 0, 0, 0};
    for (std::int64_t r = first; r <= last; ++r) {
        // An unassigned curve contributes 2r, which is at least 2 and above any clamped estimate,
        // so model 5 passes over it whenever a real estimate exists; present[] still zeroes it if
        // it is picked.
        const double filler = 2.0 * static_cast<double>(r);
        if (gr) {
            const double g = raw(r, LASSlot::GRColumn);
            if (g < -90) {
                est[0].push_back(0);
                est[1].push_back(0);
            } else {
                // Example: GR0 20, GR100 120 and a reading of 45 give 25 / 100.0001, about 0.25;
                // the 0.0001 keeps equal end points from dividing by zero.
                const double igr = limit01(div0(g - p.LA_GR0, p.LA_GR100 - p.LA_GR0 + 0.0001));
                est[0].push_back(igr);
                sum[0] += igr;
                // For an index of 0.25: 1.7 - sqrt(3.38 - 0.95^2) = 1.7 - 1.574, about 0.126.
                const double c = limit01(1.7 - std::pow(3.38 - std::pow(igr + 0.7, 2.0), 0.5));
                est[1].push_back(c);
                sum[1] += c;
            }
        } else {
            est[0].push_back(filler);
            est[1].push_back(filler);
            sum[0] += filler;
            sum[1] += filler;
        }
        if (sp) {
            const double s = raw(r, LASSlot::SPColumn);
            if (s < -99) {
                est[2].push_back(0);
            } else {
                const double v = limit01(div0(s - p.LA_SP0, p.LA_SP100 - p.LA_SP0 + 0.0001));
                est[2].push_back(v);
                sum[2] += v;
            }
        } else {
            est[2].push_back(filler);
            sum[2] += filler;
        }
        if (nd) {
            const double d = raw(r, LASSlot::DensityColumn), n = raw(r, LASSlot::NeutronColumn);
            if (d < -99 || n < -99) {
                est[3].push_back(0);
            } else {
                // Reads NP and DP by row number, which matches the rows here because buildInputs
                // fills them from row 1.
                const double v =
                    limit01(div0(at(w.NP, r) - at(w.DP, r), p.LA_NPShale - p.LA_DPShale + 0.0001));
                est[3].push_back(v);
                sum[3] += v;
            }
        } else {
            est[3].push_back(filler);
            sum[3] += filler;
        }
    }
    const std::array<bool, 4> present{gr, gr, sp, nd};
    int pick = -1;
    const double model = p.LA_ShaleModel;
    if (model == 1 || model == 2 || model == 3 || model == 4) {
        pick = static_cast<int>(model) - 1;
    } else if (model == 5) {
        // count includes rows whose reading was missing; those pushed 0 without adding to the sum,
        // so they lower that estimate's mean.
        const double count = static_cast<double>(last - first + 1);
        std::array<double, 4> mean{};
        for (int i = 0; i < 4; ++i)
            mean[i] = div0(sum[i], count);
        double lo = mean[0];
        for (int i = 1; i < 4; ++i)
            if (mean[i] < lo)
                lo = mean[i];
        for (int i = 0; i < 4 && pick < 0; ++i)
            if (mean[i] == lo)
                pick = i;
    }
    w.vsh = Vec{0.0};
    if (pick >= 0)
        for (std::int64_t r = first; r <= last; ++r)
            w.vsh.push_back(present[pick] ? est[pick][static_cast<std::size_t>(r - first + 1)] : 0.0);
}

// Fills phi for first..last according to LA_PorosityModel. Models 1, 2 and 3 use the sonic,
// density and neutron inputs less their shale share. Model 4 averages neutron and density, model 5
// does the same after shale correction, and model 6 takes the raw NMR column. Results are floored
// at 0, and any other model leaves only the placeholder. gasCrossover starts at 0 for every row,
// and only models 4 and 5 set it.
void calcPhi(EngineReference::Rows &w, std::int64_t first, std::int64_t last)
{
    const auto &p = GlobalData_VX_LogAnalysis;
    w.phi = Vec{0.0};
    w.gasCrossover = Vec{0.0};
    for (std::int64_t r = first; r <= last; ++r)
        w.gasCrossover.push_back(0);
    auto shaleV = [&](std::int64_t r) {
        const double v = at(w.vsh, r);
        // Shale volume above 1 is capped at 1; negative values pass through unchanged.
        return v <= 1 ? v : 1.0;
    };
    const double model = p.LA_PorosityModel;
    // Throws the out-of-bounds failure, naming the column number and the log's last column, only
    // when the range has at least one row.
    if (model == 6 && !assigned(LASSlot::NmrPorosityColumn) && first <= last)
        throw VFailure::outOfBounds(whole(las(LASSlot::NmrPorosityColumn)), GlobalData_LAS.LASLogData.colUbound());
    for (std::int64_t r = first; r <= last; ++r) {
        if (model == 1) {
            // The sonic check uses below -90 while the neutron check uses below -99; a missing
            // reading gives phi 0.
            if (raw(r, LASSlot::SonicColumn) < -90) {
                w.phi.push_back(0);
            } else {
                const double v = shaleV(r);
                // Example: DT 90, vsh 0, matrix 55.5 and water 189 give 34.5 / 133.5001, about
                // 0.258.
                w.phi.push_back(max0(div0(at(w.DT, r) - (1 - v) * p.LA_DTMatrix - v * p.LA_DTShale,
                                          p.LA_DTWater - p.LA_DTMatrix + 0.0001)));
            }
        } else if (model == 2) {
            if (raw(r, LASSlot::DensityColumn) < -90) {
                w.phi.push_back(0);
            } else {
                const double v = shaleV(r);
                w.phi.push_back(max0(at(w.DP, r) - v * p.LA_DPShale));
            }
        } else if (model == 3) {
            if (raw(r, LASSlot::NeutronColumn) < -99) {
                w.phi.push_back(0);
            } else {
                const double v = shaleV(r);
                w.phi.push_back(max0(at(w.NP, r) - v * p.LA_NPShale));
            }
        } else if (model == 4 || model == 5) {
            double n = at(w.NP, r), d = at(w.DP, r);
            if (model == 5) {
                const double v = shaleV(r);
                n = n - v * p.LA_NPShale;
                d = d - v * p.LA_DPShale;
            }
            double phi = max0((d + n) * 0.5);
            // Example: n 0.15 and d 0.30 give n - d = -0.15, so the row is flagged and phi becomes
            // sqrt((0.0225 + 0.09) / 2), about 0.237, instead of the 0.225 average.
            if (n - d < -0.02) {
                at(w.gasCrossover, r) = 1;
                phi = max0(std::pow((n * n + d * d) * 0.5, 0.5));
            }
            w.phi.push_back(phi);
        } else if (model == 6) {
            w.phi.push_back(max0(raw(r, LASSlot::NmrPorosityColumn)));
        }
    }
}

struct SwValues
{
    double archie, simandoux, poupon;
};

// Computes three water saturations for one row, each capped at 1. With vsh 0, all three give the
// same value. For example, a 1, m 2, n 2, phi 0.2, Rt 10 and Rw 0.05 give phi^m 0.04 and archie =
// sqrt(0.05 / 0.4), about 0.354; the simandoux and poupon formulas both reach the same 0.354.
SwValues swModels(double phi, double rt, double v, double rw)
{
    const auto &p = GlobalData_VX_LogAnalysis;
    const double a = p.LA_WaterA, m = p.LA_WaterM, n = p.LA_WaterN, rsh = p.LA_ResShale;
    const double phim = std::pow(phi, m);
    SwValues s{};
    s.archie = min1(std::pow(div0(rw, div0(rt * phim, a)), div0(1, n)));
    const double c = div0((1 - v) * a * rw, phim);
    // With Rsh 0, div0 makes d and x zero; calcSw refuses models 2 and 3 in that case.
    const double d = div0(v * c, 2 * rsh);
    s.simandoux = min1(std::pow(std::pow(d * d + div0(c, rt), 0.5) - d, div0(2, n)));
    const double x = std::pow(div0(std::pow(v, 2 - v), rsh), 0.5);
    const double y = std::pow(div0(phim, rw), 0.5);
    s.poupon = min1(std::pow(rt * std::pow(x + y, 2.0), -div0(1, n)));
    return s;
}

// Returns the refusal message, or an empty text.
QString calcSw(EngineReference::Rows &w, std::int64_t first, std::int64_t last, double columnsInUse)
{
    const auto &p = GlobalData_VX_LogAnalysis;
    Vec ar{0.0}, si{0.0}, po{0.0};
    // A row without a positive resistivity (a missing reading, 0, below 0) holds no
    // hydrocarbon: Sw 1 whatever its porosity. Otherwise no porosity gives 0.
    auto fill = [&](std::int64_t r, double rw, bool append) {
        const double phi = at(w.phi, r);
        const double rt = at(w.RT, r);
        SwValues s{0, 0, 0};
        bool compute = false;
        if (!(rt > 0)) {
            s = SwValues{1, 1, 1};
        } else if (phi > 0) {
            s = swModels(phi, rt, at(w.vsh, r), rw);
            compute = true;
        }
        if (append) {
            ar.push_back(s.archie);
            si.push_back(s.simandoux);
            po.push_back(s.poupon);
        } else if (compute) {
            at(ar, r) = s.archie;
            at(si, r) = s.simandoux;
            at(po, r) = s.poupon;
        }
    };
    // First pass: every row of the first zone uses the first Rw, and appending makes element r -
    // first + 1 row r.
    for (std::int64_t r = first; r <= last; ++r)
        fill(r, GlobalData_VX_LogAnalysis.LA_RW(1), true);
    // Later zones with a positive Rw overwrite their own rows by row number, but only rows where
    // the models ran; rows set to 1 or left at 0 keep their first-pass value. Example:
    // columnsInUse 3 with LA_RW(2) at 0 skips zone 2 and recomputes zone 3 with LA_RW(3).
    if (columnsInUse > 1) {
        const std::int64_t kmax = whole(columnsInUse);
        for (std::int64_t k = 2; k <= kmax; ++k) {
            const double rw = GlobalData_VX_LogAnalysis.LA_RW(k);
            if (!(rw > 0))
                continue;
            const int kk = static_cast<int>(k);
            const std::int64_t a = whole(las(LASSlot::topRow(kk))), b = whole(las(LASSlot::bottomRow(kk)));
            for (std::int64_t r = a; r <= b; ++r)
                fill(r, rw, false);
        }
    }
    w.SW = Vec{0.0};
    const double model = p.LA_SwModel;
    const Vec *src = nullptr;
    if (model == 1) {
        src = &ar;
    } else if (model == 2 || model == 3) {
        // The refusal comes after all three arrays are built; SW then holds only its placeholder
        // and run() stops.
        if (p.LA_ResShale == 0)
            return model == 2
                       ? QStringLiteral("The Simandoux Sw model requires a shale reseistivity value - Enter Rsh.")
                       : QStringLiteral("The Poupon Sw model requires a shale reseistivity value - Enter Rsh.");
        src = model == 2 ? &si : &po;
    }
    // A model other than 1, 2 or 3 leaves SW with only the placeholder; negative values are
    // floored at 0.
    if (src)
        for (std::int64_t r = first; r <= last; ++r)
            w.SW.push_back(max0((*src)[static_cast<std::size_t>(r - first + 1)]));
    return {};
}

// Builds two permeability curves from phi, each capped at 1000, and keeps the one LA_PermModel
// picks (1 or 2; otherwise only the placeholder). Then computes a density-based and a sonic-based
// TOC value per row. Example with phi 0.2 and C 1: 0.2^6 * 1,000,000 gives 64, and 0.2^4.4 *
// 138,384 gives about 116.
void calcPerm(EngineReference::Rows &w, std::int64_t first, std::int64_t last)
{
    const auto &p = GlobalData_VX_LogAnalysis;
    const double c = p.LA_PermC;
    Vec wy{0.0}, ti{0.0};
    for (std::int64_t r = first; r <= last; ++r) {
        const double phi = at(w.phi, r);
        wy.push_back(std::min(1000.0, std::pow(phi, 6.0) * (62500 * c) * 16));
        ti.push_back(std::min(1000.0, std::pow(phi, 4.4) * (8649 * c) * 16));
    }
    w.Perm = Vec{0.0};
    if (p.LA_PermModel == 1)
        w.Perm.insert(w.Perm.end(), wy.begin() + 1, wy.end());
    else if (p.LA_PermModel == 2)
        w.Perm.insert(w.Perm.end(), ti.begin() + 1, ti.end());
    w.TOCden = Vec{0.0};
    w.TOCson = Vec{0.0};
    // An assigned curve has more than the placeholder; an unassigned one gives TOC 0 on every row.
    const bool hasDP = w.DP.size() > 1, hasDT = w.DT.size() > 1;
    const bool metric = GlobalData_Conv.Oilfield_Metric_Flag != 0;
    for (std::int64_t r = first; r <= last; ++r) {
        double den = 0;
        if (hasDP) {
            const double dp = at(w.DP, r);
            // Missing readings became 0 in buildInputs, so they pass the >= 0 checks; an Rt of 0
            // counts as log10 of 0.
            if (dp >= 0) {
                const double rt = at(w.RT, r);
                if (rt >= 0) {
                    const double rho = 2650 - 1650 * dp;
                    // Example: DP 0.2 gives rho 2320, and Rt 10 makes the divisor 5.122, so TOCden
                    // = 45.14 - 0.1429 * 1306 / 5.122, about 8.70.
                    den = 45.14 + div0(-0.1429 * (rho - 1014), log10z(rt) + 4.122);
                }
            }
        }
        w.TOCden.push_back(den);
        double son = 0;
        if (hasDT) {
            const double dt = at(w.DT, r);
            if (dt >= 0) {
                const double rt = at(w.RT, r);
                if (rt >= 0) {
                    // Without the metric flag, the reading is multiplied by 3.281 before use.
                    const double dtx = metric ? dt : 3.281 * dt;
                    son = 0.0714 * (dtx + 195 * log10z(rt)) - 31.86;
                }
            }
        }
        w.TOCson.push_back(son);
    }
}

// A row is pay when vsh and Sw are at or below their cutoffs and phi is at or above its cutoff. A
// pay row gets a thickness, and from that thickness come its pore volume, hydrocarbon pore volume,
// permeability-thickness and the two in-place volumes. Non-pay rows get 0 in all of these.
void calcNetPay(EngineReference::Rows &w, std::int64_t first, std::int64_t last)
{
    const auto &p = GlobalData_VX_LogAnalysis;
    const auto &cv = GlobalData_Conv;
    w.Pay = w.PV = w.HPV = w.KH = w.OOIP = w.GIIP = Vec{0.0};
    for (std::int64_t r = first; r <= last; ++r) {
        const bool pay = at(w.vsh, r) <= p.LA_VshCutoff && at(w.SW, r) <= p.LA_SwCutoff
                         && at(w.phi, r) >= p.LA_PoroCutoff;
        double h = 0;
        if (pay) {
            // Row 1 has no row above it, so it takes the step down to row 2 (1000 to 1000.5 gives
            // 0.5), or 0 in a one-row log; every other row takes the step from the row above.
            if (r == 1)
                h = las(LASSlot::RowCount) >= 2 ? depth(2) - depth(1) : 0.0;
            else
                h = depth(r) - depth(r - 1);
        }
        w.Pay.push_back(h);
        const double pv = at(w.phi, r) * h;
        w.PV.push_back(pv);
        const double hpv = (1 - at(w.SW, r)) * pv;
        w.HPV.push_back(hpv);
        w.KH.push_back(at(w.Perm, r) * h);
        // HPV is divided by Convert_ft_m before the volume factors apply; a Bo or Bg of 0 or below
        // gives 0 instead of a division.
        const double hh = div0(hpv, cv.Convert_ft_m);
        w.OOIP.push_back(p.LA_OilBo > 0 ? hh * 7.758 * p.LA_ResArea / p.LA_OilBo * cv.Convert_bbls_m3 : 0.0);
        w.GIIP.push_back(p.LA_GasBg > 0 ? hh * 0.04356 * p.LA_ResArea / p.LA_GasBg * cv.Convert_scf_scm
                                        : 0.0);
    }
}

// Sums zone k's rows, from its top row to its bottom row, into 14 values with texts. These are pay
// thickness H, the H-weighted averages of vsh, phi, Sw, Perm, TOCson and TOCden, phi-thickness,
// average and total hydrocarbon thickness, permeability-thickness, a gas flag, and the OOIP and
// GIIP totals. It also writes back into w: negative phi becomes 0, and gasAfterRun is reset for
// the zone's rows and set to 1 on pay rows.
EngineReference::Column column(EngineReference::Rows &w, int k)
{
    EngineReference::Column c;
    c.evaluated = true;
    const std::int64_t first = whole(las(LASSlot::topRow(k))), last = whole(las(LASSlot::bottomRow(k)));
    double H = 0, sV = 0, sPhi = 0, sSw = 0, sK = 0, sTs = 0, sTd = 0, phiH = 0, hc = 0, hcTot = 0,
           kh = 0, sO = 0, sG = 0;
    for (std::int64_t r = first; r <= last; ++r) {
        if (at(w.phi, r) < 0)
            at(w.phi, r) = 0;
        at(w.gasAfterRun, r) = 0;
        const double h = at(w.Pay, r);
        if (h > 0) {
            sO += at(w.OOIP, r);
            sG += at(w.GIIP, r);
            const double k_ = at(w.Perm, r);
            sK += h * k_;
            sTs += h * at(w.TOCson, r);
            sTd += h * at(w.TOCden, r);
            H += h;
            const double phi = at(w.phi, r), sw = at(w.SW, r);
            sV += h * at(w.vsh, r);
            sPhi += h * phi;
            sSw += h * sw;
            phiH += h * phi;
            const double x = h * ((1 - sw) * phi);
            hc += x;
            hcTot += x;
            kh += h * k_;
            at(w.gasAfterRun, r) = 1;
        }
    }
    bool gas = false;
    // Gas is Yes when there is a pay row after the zone's top row; the top row itself is not
    // checked.
    for (std::int64_t r = first + 1; r <= last && !gas; ++r)
        if (at(w.gasAfterRun, r) == 1)
            gas = true;
    c.values = {H,
                div0(sV, H),
                div0(sPhi, H),
                div0(sSw, H),
                div0(sK, H),
                div0(sTs, H),
                div0(sTd, H),
                phiH,
                div0(hc, H),
                hcTot,
                kh,
                gas ? 1.0 : 0.0,
                sO,
                sG};
    // Row 11 shows Yes or No; every other row is rounded to decimals(i) places.
    for (int i = 0; i < 14; ++i)
        c.texts[static_cast<std::size_t>(i)] =
            i == 11 ? QString(gas ? "Yes" : "No") : EngineReference::shown(c.values[static_cast<std::size_t>(i)],
                                                                           EngineReference::decimals(i));
    return c;
}

} // namespace


// Decimal places for each of the 14 summary rows; row must be 0 to 13. Row 11 is the Yes/No flag,
// so column() never uses its -1.
int EngineReference::decimals(int row)
{
    static const int d[14] = {2, 4, 4, 4, 4, 1, 1, 4, 4, 4, 1, -1, 3, 3};
    return d[row];
}

QString EngineReference::shown(double x, int decimals)
{
    // Example: 0.123456 with 4 decimals becomes 1234.56, rounds to 1235 and gives 0.1235; 24.96
    // with 1 decimal gives 25.
    const double p = std::pow(10.0, decimals);
    return NumberText::str(std::round(x * p) / p);
}

EngineReference::Result EngineReference::run(double wholeZoneRwField)
{
    Result res;
    // The negated tests here and below also catch NaN.
    if (!(las(LASSlot::CurveCount) > 0)) {
        res.outcome = Outcome::NothingLoaded;
        return res;
    }
    if (!(wholeZoneRwField > 0)) {
        res.outcome = Outcome::NeedsRw;
        res.message = "Enter Interval Rw data before Continuing";
        return res;
    }
    // columnsInUse is the highest zone, searching from 6 down to 2, with a positive Rw, else 1. Rw
    // set for zones 1, 2 and 4 gives 4, and zone 3 is still summed below.
    int k5 = 1;
    for (int k = 6; k >= 2; --k)
        if (GlobalData_VX_LogAnalysis.LA_RW(k) > 0) {
            k5 = k;
            break;
        }
    res.columnsInUse = k5;
    Rows &w = res.rows;
    try {
        // Order matters: phi reads vsh, Sw reads phi and vsh, Perm reads phi, and net pay reads
        // all of them.
        buildInputs(w);
        const std::int64_t first = whole(las(LASSlot::topRow(1))), last = whole(las(LASSlot::bottomRow(1)));
        calcVsh(w, first, last);
        calcPhi(w, first, last);
        const QString refused = calcSw(w, first, last, k5);
        if (!refused.isEmpty()) {
            res.outcome = Outcome::ModelRefused;
            res.message = refused;
            return res;
        }
        calcPerm(w, first, last);
        calcNetPay(w, first, last);
        // column() overwrites this copy on each zone's rows, while w.gasCrossover keeps the
        // original flags.
        w.gasAfterRun = w.gasCrossover;
        for (int k = 1; k <= k5; ++k)
            res.columns[static_cast<std::size_t>(k - 1)] = column(w, k);
    } catch (const VFailure &f) {
        res.outcome = Outcome::Failed;
        res.failure = QString::fromStdString(f.what());
        return res;
    }
    res.outcome = Outcome::Ran;
    return res;
}

// Runs the same per-row chain as run(), but takes columnsInUse from LASSlot::ColumnsInUse, skips
// the curve-count and Rw checks, and builds no zone summaries.
EngineReference::Result EngineReference::rowSteps()
{
    Result res;
    res.columnsInUse = static_cast<int>(whole(las(LASSlot::ColumnsInUse)));
    Rows &w = res.rows;
    try {
        buildInputs(w); // the exports read the input arrays the last run left: same log, same values
        const std::int64_t first = whole(las(LASSlot::topRow(1))), last = whole(las(LASSlot::bottomRow(1)));
        calcVsh(w, first, last);
        calcPhi(w, first, last);
        // Passed as the stored double; calcSw truncates it with whole() and, at 1 or less, uses
        // only the first zone's Rw.
        const QString refused = calcSw(w, first, last, las(LASSlot::ColumnsInUse));
        if (!refused.isEmpty()) {
            res.outcome = Outcome::ModelRefused;
            res.message = refused;
            return res;
        }
        calcPerm(w, first, last);
        calcNetPay(w, first, last);
    } catch (const VFailure &f) {
        res.outcome = Outcome::Failed;
        res.failure = QString::fromStdString(f.what());
        return res;
    }
    res.outcome = Outcome::Ran;
    return res;
}

// Computes 14 standalone curves for rows first..last: VshGR, VshClav, VshSP and VshND, the five
// porosity curves, and five Rwa curves. Each curve is filled only when exists marks its inputs as
// assigned. Curves have no placeholder, so row r sits at element r - first. A VFailure stops the
// work and sets failed, leaving the curves filled so far.
EngineReference::PreCurves EngineReference::preAnalysis(std::int64_t first, std::int64_t last)
{
    const auto &p = GlobalData_VX_LogAnalysis;
    PreCurves c;
    enum { VshGR, VshClav, VshSP, VshND, PHID, PHIN, PHIS, PHIND, TPHI, RwaD, RwaN, RwaS, RwaND, RwaNMR };
    const bool gr = assigned(LASSlot::GRColumn), sp = assigned(LASSlot::SPColumn), de = assigned(LASSlot::DensityColumn), ne = assigned(LASSlot::NeutronColumn),
               so = assigned(LASSlot::SonicColumn), nmr = assigned(LASSlot::NmrPorosityColumn), rt = assigned(LASSlot::RtColumn);
    // The order matches the enum above; exists[i] tells whether values[i] gets filled.
    c.exists = {gr, gr, sp, de && ne, de, ne, so, de && ne, nmr, rt && de, rt && ne, rt && so,
                rt && de && ne, rt && nmr};
    auto &v = c.values;
    const double m = las(LASSlot::NeutronMatrix) != 0 ? 2.71 : 2.65;
    const double rho = las(LASSlot::DensityMatrix) > 1000 ? las(LASSlot::DensityMatrix) / 1000 : las(LASSlot::DensityMatrix);
    try {
        for (std::int64_t r = first; r <= last; ++r) {
            if (so)
                v[PHIS].push_back(div0(raw(r, LASSlot::SonicColumn) - p.LA_DTMatrix, p.LA_DTWater - p.LA_DTMatrix + 0.0001));
            if (de)
                v[PHID].push_back(div0(las(LASSlot::DensityMatrix) - raw(r, LASSlot::DensityColumn), las(LASSlot::DensityMatrix) - las(LASSlot::DensityFluid)));
            if (ne) {
                const double n = raw(r, LASSlot::NeutronColumn);
                // Only the neutron curve drops readings below -99 here; sonic, density and NMR
                // values go in as read.
                v[PHIN].push_back(n < -99 ? 0.0 : n + (m - rho) * 0.6667);
            }
            if (de && ne)
                v[PHIND].push_back((v[PHID].back() + v[PHIN].back()) * 0.5);
            if (nmr)
                v[TPHI].push_back(raw(r, LASSlot::NmrPorosityColumn));
        }
        for (std::int64_t r = first; r <= last; ++r) {
            const auto k = static_cast<std::size_t>(r - first);
            if (gr) {
                const double g = raw(r, LASSlot::GRColumn);
                if (g < -90) {
                    v[VshGR].push_back(0);
                    v[VshClav].push_back(0);
                } else {
                    const double igr = limit01(div0(g - p.LA_GR0, p.LA_GR100 - p.LA_GR0 + 0.0001));
                    v[VshGR].push_back(igr);
                    v[VshClav].push_back(1.7 - std::pow(3.38 - std::pow(igr + 0.7, 2.0), 0.5));
                }
            }
            if (sp) {
                const double s = raw(r, LASSlot::SPColumn);
                v[VshSP].push_back(s < -99 ? 0.0 : limit01(div0(s - p.LA_SP0, p.LA_SP100 - p.LA_SP0 + 0.0001)));
            }
            if (de && ne) {
                const double d = raw(r, LASSlot::DensityColumn), n = raw(r, LASSlot::NeutronColumn);
                v[VshND].push_back(d < -99 || n < -99
                                       ? 0.0
                                       : limit01(div0(v[PHIN][k] - v[PHID][k],
                                                      p.LA_NPShale - p.LA_DPShale + 0.0001)));
            }
        }
        if (rt) {
            const double mm = p.LA_WaterM, a = p.LA_WaterA;
            for (std::int64_t r = first; r <= last; ++r) {
                const auto k = static_cast<std::size_t>(r - first);
                const double rtv = raw(r, LASSlot::RtColumn);
                // rwa = Rt * phi^m / a; for example, Rt 10, phi 0.2, m 2 and a 1 give 0.4.
                auto rwa = [&](double phi) { return div0(rtv * std::pow(phi, mm), a); };
                if (so)
                    v[RwaS].push_back(rwa(v[PHIS][k]));
                if (de)
                    v[RwaD].push_back(rwa(v[PHID][k]));
                if (ne)
                    v[RwaN].push_back(rwa(v[PHIN][k]));
                if (de && ne)
                    v[RwaND].push_back(rwa(v[PHIND][k]));
                if (nmr)
                    v[RwaNMR].push_back(rwa(raw(r, LASSlot::NmrPorosityColumn)));
            }
        }
    } catch (const VFailure &) {
        c.failed = true;
    }
    return c;
}

} // namespace sandrill
