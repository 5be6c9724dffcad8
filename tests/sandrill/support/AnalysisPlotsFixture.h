#pragma once

#include "platform/core/VArray.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace sandrill {

// Small logs in the global data model as the import leaves them: depth in
// column 0, one column per curve, unassigned curve indices at -99, fluid
// density 1.0, matrix density 2.65, whole zone rows 1..N.
struct FixtureCurve
{
    int lasIndex; // 11 GR, 12 SP, 13 density, 14 neutron, 15 sonic, 16 NMR, 17 Rt
    std::vector<double> values;
};

void loadFixtureLog(const std::vector<double> &depths, const std::vector<FixtureCurve> &curves);

// A five-row log with every curve assigned.
void loadFullFixtureLog();

// An array with placeholder element 0 followed by the values (element r = row r).
VArray<double> rowArray(const std::vector<double> &values);

// Golden files in tests/data/plots: compared byte for byte; with
// VARNEX_UPDATE_GOLDEN=1 in the environment the file is (re)written instead.
QByteArray goldenBytes(const QString &name);
void expectGolden(const QString &name, const QByteArray &actual);

} // namespace sandrill
