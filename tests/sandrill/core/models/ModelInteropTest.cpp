// Records written by another program (Python's sqlite3) are read here, and
// records saved here are read by it.

#include "platform/core/SqliteDatabase.h"
#include "sandrill/core/models/LogModelRecord.h"
#include "sandrill/core/models/ModelTables.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <charconv>

using namespace sandrill;

namespace {

// The script's path is fixed at build time from VARNEX_TEST_DATA_DIR. Each test passes it a
// "write" or "read" word and then its own arguments.
const QString Script = QStringLiteral(VARNEX_TEST_DATA_DIR "/models/model_interop.py");

// Runs the script; its standard output, or nothing when Python is missing.
std::optional<QByteArray> python(const QStringList &args)
{
    // python3 is looked up on the PATH. An empty result means it is not installed, and the caller
    // skips the test instead of failing it.
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (exe.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(exe, QStringList{Script} + args);
    // The script gets up to 60 seconds. On a timeout or a nonzero exit, a non-fatal failure
    // carrying the script's stderr is recorded and an empty array is returned, not nullopt, so the
    // caller goes on checking empty output instead of skipping.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return QByteArray();
    }
    return p.readAllStandardOutput();
}

// std::from_chars ignores the locale, so the script's decimal text parses back to the exact
// double. On text it cannot parse, v stays 0.
double parsed(const QString &text)
{
    const QByteArray b = text.toLatin1();
    double v = 0;
    std::from_chars(b.constData(), b.constData() + b.size(), v);
    return v;
}

} // namespace

TEST(ModelInterop, ReadsARecordThatPythonWrote)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("py.KVZdb"));
    const auto out = python({QStringLiteral("write"), path});
    if (!out)
        GTEST_SKIP() << "python3 is not installed";

    SqliteDatabase db(path);
    ASSERT_TRUE(db.connect(false));
    // The well name "Py-1, east" becomes the table name "JRWModel_Py_1__east", and the listing
    // holds that one table.
    const ModelTables::Listing l = ModelTables::list(&db, ModelTables::LogPrefix, 1000);
    ASSERT_EQ(l.tables, QStringList{QStringLiteral("JRWModel_Py_1__east")});
    EXPECT_EQ(l.wellNames, QStringList{QStringLiteral("Py-1, east")});

    const ModelTables::ReadResult r = ModelTables::read(db, l.tables.front());
    ASSERT_EQ(r.status, ModelTables::ReadStatus::Ok);
    const LogModelRecord::Decoded d = LogModelRecord::decode(r.bytes);
    ASSERT_TRUE(d.ok()) << d.detail.toStdString();
    const LogModel &m = d.model;
    EXPECT_FALSE(m.metric());
    // A comma in the well name as the script wrote it shows up as "_#x_" in the decoded texts. The
    // second test checks the same mapping in the other direction.
    EXPECT_EQ(m.texts[LogModel::WellName], QStringLiteral("Py-1_#x_ east"));
    EXPECT_EQ(m.texts[LogModel::Comments], QStringLiteral("first line_#x_ with comma\r\nsecond line"));
    EXPECT_EQ(m.kbElev, 12.5);
    EXPECT_EQ(m.parameters[25], 1.0);
    EXPECT_EQ(m.top[3], 1003.0);
    EXPECT_EQ(m.lasData[25], 2.65);
    EXPECT_EQ(m.curves, 2);
    EXPECT_EQ(m.rows, 3);
    EXPECT_EQ(m.names(2), QStringLiteral("ILD,deep"));
    EXPECT_EQ(m.units(1), QStringLiteral("GAPI"));
    // Exact equality is intended: values such as 0.1 + 0.2 and 2.5e+22 only match if every bit
    // survives the trip through the script's text.
    EXPECT_EQ(m.log(1, 2), 1e-07);
    EXPECT_EQ(m.log(2, 1), 0.1 + 0.2);
    EXPECT_EQ(m.log(3, 2), 2.5e+22);
}

TEST(ModelInterop, PythonReadsARecordSavedHere)
{
    LogModel m;
    m.unitWord = QStringLiteral("Metric");
    m.texts[LogModel::WellName] = QStringLiteral("Here_#x_ 2");
    m.texts[LogModel::Comments] = QStringLiteral("a_#x_ b\r\nµ°");
    m.lasData.fill(-99);
    m.lasData[1] = 1;
    m.lasData[4] = 2;
    m.lasData[10] = 0;
    m.curves = 1;
    m.rows = 2;
    // names and units are sized with 1 yet written at indices 0 and 1. log is reset to (2, 1) and
    // then written at rows 1–2 and columns 0–1.
    m.names = VArray<QString>(1);
    m.units = VArray<QString>(1);
    m.names(0) = QStringLiteral("DEPTH");
    m.names(1) = QStringLiteral("RHOB,corr");
    m.units(0) = QStringLiteral("M");
    m.units(1) = QStringLiteral("G/C3");
    m.log.reset(2, 1);
    // 1/3 needs all 17 significant digits, and 5e-324 * 3 is a subnormal. Both fail to round-trip
    // if the encoding drops precision.
    const double values[] = {2000.125, 1.0 / 3.0, 2000.25, 5e-324 * 3};
    m.log(1, 0) = values[0];
    m.log(1, 1) = values[1];
    m.log(2, 0) = values[2];
    m.log(2, 1) = values[3];

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("here.KVZdb"));
    {
        SqliteDatabase db(path);
        ASSERT_TRUE(db.connect(true));
        ASSERT_TRUE(ModelTables::save(db, QStringLiteral("JRWModel_Here__2"), QStringLiteral("Here, 2"),
                                      LogModelRecord::encode(m))
                        .ok());
    }
    const auto out = python({QStringLiteral("read"), path, QStringLiteral("JRWModel_Here__2")});
    if (!out)
        GTEST_SKIP() << "python3 is not installed";
    const QJsonObject o = QJsonDocument::fromJson(*out).object();
    EXPECT_EQ(o.value("name").toString(), QStringLiteral("Here, 2"));
    EXPECT_EQ(o.value("tag").toString(), QStringLiteral("JRW_2"));
    EXPECT_EQ(o.value("units_word").toString(), QStringLiteral("Metric"));
    EXPECT_EQ(o.value("well").toString(), QStringLiteral("Here, 2"));
    EXPECT_EQ(o.value("comments").toString(), QStringLiteral("a, b\r\nµ°"));
    EXPECT_EQ(o.value("fields").toInt(), 161 + 2 * 4);
    EXPECT_EQ(o.value("names").toArray().at(1).toString(), QStringLiteral("RHOB,corr"));
    const QJsonArray samples = o.value("samples").toArray();
    ASSERT_EQ(samples.size(), 4);
    // Each sample comes back as text and is parsed back for bit-exact comparison; the index is
    // printed on a mismatch.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(parsed(samples.at(i).toString()), values[i]) << i;
}
