/*
 * Checks the ten curve-assignment field texts against the loaded log, stores them, and derives
 * unit defaults and model choices from the curves. check() reads each field as a whole number,
 * with -99 meaning not assigned, and should return Proceed before store() writes the numbers into
 * the LASData slots from DepthColumn on. logHasDepth() and densityInKgPerM3() read the shared
 * GlobalData_LAS log from row 1 upward. sonicDefaults() and modelChoicesFor() map a unit or a slot
 * to fixed values.
 */
#include "sandrill/core/import/CurveAssignment.h"

#include "platform/core/NumberText.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/core/import/ImportedLog.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>

namespace sandrill {

namespace {

// A whole number written as one: "3", "+3", "3.0"; not "3.7", "3 ft", "".
bool isIntegerText(const QString &text, double *value)
{
    // The optional ".0*" tail lets "3.0" and "3." pass while "3.5" fails. The match runs on
    // trimmed text, so surrounding blanks are accepted.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+(\\.0*)?$"));
    const QString t = text.trimmed();
    if (!whole.match(t).hasMatch())
        return false;
    *value = NumberText::val(t);
    return true;
}

} // namespace

bool CurveAssignment::isUnassignedText(const QString &text)
{
    double value = 0;
    // "-99", " -99 " and "-99.00" all count as not assigned; "-99.5" fails the whole-number test
    // and does not.
    return isIntegerText(text, &value) && value == -99;
}

double CurveAssignment::number(const QString &text)
{
    return NumberText::val(text.trimmed());
}

CurveAssignment::Verdict CurveAssignment::check(const Texts &texts, std::int64_t curves, std::int64_t rows)
{
    // A -99 depth is refused while curves are loaded, and ignored when there are none.
    if (isUnassignedText(texts[0]))
        return curves > 0 ? Verdict::Refuse : Verdict::Ignore;
    // The depth field is a flag: the depth column (0, as the table numbers
    // it) or any column of the log is accepted, but only while a log is loaded.
    double depth = 0;
    // The depth may name 0..curves: with 5 curves, "5" passes and "6" is refused. With no rows,
    // every field set is refused.
    if (rows < 1 || !isIntegerText(texts[0], &depth) || depth < 0 || depth > static_cast<double>(curves))
        return Verdict::Refuse;
    for (int i = 1; i < FieldCount; ++i) {
        if (isUnassignedText(texts[i]))
            continue;
        double column = 0;
        // The other fields may name 1..curves only, so 0, the depth column, is refused here.
        if (!isIntegerText(texts[i], &column) || column < 1 || column > static_cast<double>(curves))
            return Verdict::Refuse;
    }
    return Verdict::Proceed;
}

bool CurveAssignment::logHasDepth()
{
    const auto &data = std::as_const(GlobalData_LAS.LASLogData);
    // The scan starts at row 1, leaving row 0 out.
    for (std::int64_t r = 1; r <= data.rowUbound(); ++r)
        if (!MissingSample::is(data(r, 0)))
            return true;
    return false;
}

void CurveAssignment::store(const Texts &texts)
{
    for (int i = 0; i < FieldCount; ++i)
        GlobalData_LAS.LASData(LASSlot::DepthColumn + i) = number(texts[static_cast<std::size_t>(i)]);
}

const CurveAssignment::SonicDefaults *CurveAssignment::sonicDefaults(const QString &unit)
{
    static const SonicDefaults perFoot{QStringLiteral("189"), QStringLiteral("55.5"), QStringLiteral("135"),
                                       QStringLiteral("µs/ft")};
    static const SonicDefaults perMetre{QStringLiteral("620"), QStringLiteral("182"), QStringLiteral("439"),
                                        QStringLiteral("µs/m")};
    const QString u = unit.trimmed();
    if (u.compare(QLatin1String("US/FT"), Qt::CaseInsensitive) == 0)
        return &perFoot;
    if (u.compare(QLatin1String("US/M"), Qt::CaseInsensitive) == 0)
        return &perMetre;
    return nullptr;
}

bool CurveAssignment::densityInKgPerM3(std::int64_t column)
{
    const auto &data = GlobalData_LAS.LASLogData;
    // The smaller of the stored row count and the array bound, so the scan stays inside both.
    const std::int64_t rows =
        std::min<std::int64_t>(static_cast<std::int64_t>(GlobalData_LAS.LASData(LASSlot::RowCount)), data.rowUbound());
    if (rows < 1 || column < 0 || column > data.colUbound())
        return false;
    // With 7 rows the middle is floor(3.5) = 3, so rows are tried as 3, then 2 and 4, then 1 and
    // 5, then 6, then 7. With 1 row, floor(0.5) = 0 is clamped to 1.
    const std::int64_t middle = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(rows * 0.5)), 1, rows);
    for (std::int64_t d = 0; d < rows; ++d) {
        for (const std::int64_t r : {middle - d, middle + d}) {
            if (r < 1 || r > rows)
                continue;
            const double sample = data.at(r, column);
            // The first sample that is not missing decides the unit; the samples after it are not
            // read.
            if (!MissingSample::is(sample))
                return sample >= 1000;
        }
    }
    return false;
}

std::vector<int> CurveAssignment::modelChoicesFor(int index)
{
    switch (index) {
    case LASSlot::GRColumn: return {8, 9}; // gamma ray: Gamma Ray, Clavier
    case LASSlot::SPColumn: return {10}; // SP
    // bulk density: N-D CrossPlot, Density, N-D CrossPlot, N-D Shaley Sand
    case LASSlot::DensityColumn: return {11, 14, 16, 17};
    case LASSlot::NeutronColumn: return {11, 15, 16, 17}; // neutron
    case LASSlot::SonicColumn: return {13}; // sonic
    case LASSlot::NmrPorosityColumn: return {18}; // NMR porosity: NMR phi
    case LASSlot::RtColumn: return {0, 1, 3}; // Rt: Archie, Simandoux, Poupon
    default: return {};
    }
}

} // namespace sandrill
