/*
 * Helpers for plot tests: one loads a five-row log with every curve column assigned, one builds
 * row-numbered arrays, and two compare produced bytes with golden files under the test data plots
 * directory. expectGolden either rewrites the golden file or compares against it, depending on one
 * environment variable.
 */
#include "tests/sandrill/support/AnalysisPlotsFixture.h"

#include "sandrill/core/globals/GlobalData.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace sandrill {

void loadFullFixtureLog()
{
    // GR row 5 holds -999.25 and SP rows 4 and 5 hold -99 and -150, so the log carries readings
    // that the engine's missing-value tests catch, plus SP -99, which sits exactly on the below
    // -99 limit.
    loadLog({1000, 1000.5, 1001, 1001.5, 1002},
                   {
                       {LASSlot::GRColumn, {20, 45, 80, 120, -999.25}},       // GR
                       {LASSlot::SPColumn, {-20, 10, 60, -99, -150}},         // SP
                       {LASSlot::DensityColumn, {2.3, 2.45, 2.65, 2.2, 2.5}},      // RHOB
                       {LASSlot::NeutronColumn, {0.25, 0.2, 0.3, 0.15, 0.18}},     // NPHI
                       {LASSlot::SonicColumn, {90, 80, 70, 100, 85}},            // DT
                       {LASSlot::NmrPorosityColumn, {0.2, 0.12, 0.05, 0.25, 0.1}},     // NMR porosity
                       {LASSlot::RtColumn, {10, 25, 3, 60, 8}},               // Rt
                   });
}

VArray<double> rowArray(const std::vector<double> &values)
{
    VArray<double> a(static_cast<std::int64_t>(values.size()));
    // Element 0 is the placeholder and rows start at 1, so {5, 7} gives a(1) = 5 and a(2) = 7.
    a(0) = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
        a(static_cast<std::int64_t>(i + 1)) = values[i];
    return a;
}

static QString goldenPath(const QString &name)
{
    return QDir(QStringLiteral(VARNEX_TEST_DATA_DIR "/plots")).filePath(name);
}

QByteArray goldenBytes(const QString &name)
{
    QFile f(goldenPath(name));
    // A missing or unreadable file gives an empty array, and so does an empty file; expectGolden
    // treats both as a missing golden.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void expectGolden(const QString &name, const QByteArray &actual)
{
    // Update mode writes actual and returns without comparing, so the test passes whatever it
    // produced.
    if (qEnvironmentVariableIntValue("VARNEX_UPDATE_GOLDEN") == 1) {
        QFile f(goldenPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(actual);
        return;
    }
    const QByteArray expected = goldenBytes(name);
    ASSERT_FALSE(expected.isEmpty()) << "missing golden file " << name.toStdString();
    // The string comparison prints readable text on failure, and the byte comparison still catches
    // differences that decoding as UTF-8 could hide.
    EXPECT_EQ(QString::fromUtf8(actual).toStdString(), QString::fromUtf8(expected).toStdString()) << name.toStdString();
    EXPECT_EQ(actual, expected) << name.toStdString();
}

} // namespace sandrill
