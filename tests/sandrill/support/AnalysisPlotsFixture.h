#pragma once

#include "platform/core/VArray.h"
#include "tests/sandrill/support/LogFixture.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace sandrill {

// A five-row log with every curve assigned.
void loadFullFixtureLog();

// An array with placeholder element 0 followed by the values (element r = row r).
VArray<double> rowArray(const std::vector<double> &values);

// Golden files in tests/data/plots: compared byte for byte; with
// VARNEX_UPDATE_GOLDEN=1 in the environment the file is (re)written instead.
QByteArray goldenBytes(const QString &name);
void expectGolden(const QString &name, const QByteArray &actual);

} // namespace sandrill
