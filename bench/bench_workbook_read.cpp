// Read time of a log sheet from an .xlsx workbook (the workbook reader plus
// the log-sheet reader, as the import window uses them). With a path: reads
// that file and prints rows, curves and the time; exits 1 with the message
// when the file is refused. Without one: writes a 1,000,000-row, 11-column log
// sheet to a temporary folder and times reading it.

#include "platform/core/MemoryTuning.h"
#include "platform/core/NumberText.h"
#include "sandrill/core/import/WorkbookLogReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QTemporaryDir>

#include <quazip.h>
#include <quazipfile.h>

#include <cstdio>

using namespace sandrill;

namespace {

bool addPart(QuaZip &zip, const QString &name, const QByteArray &data)
{
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
        return false;
    const bool ok = file.write(data) == data.size();
    file.close();
    return ok && file.getZipError() == ZIP_OK;
}

QByteArray columnName(int column)
{
    QByteArray name;
    while (column > 0) {
        name.prepend(char('A' + (column - 1) % 26));
        column = (column - 1) / 26;
    }
    return name;
}

QByteArray textCell(const QByteArray &ref, const QByteArray &text)
{
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

bool writeSample(const QString &path, int rows, int columns)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    const QByteArray types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "</Types>";
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/></Relationships>";
    const QByteArray workbook =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<bookViews><workbookView activeTab=\"0\"/></bookViews>"
        "<sheets><sheet name=\"Log\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray workbookRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/></Relationships>";

    QByteArray sheet;
    sheet.reserve(qsizetype(rows) * columns * 32 + 4096);
    sheet += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
             "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
             "<dimension ref=\"A1:"
        + columnName(columns) + QByteArray::number(rows + 4) + "\"/><sheetData>";
    sheet += "<row r=\"1\">" + textCell("A1", "LogData") + "</row>";
    sheet += "<row r=\"2\">" + textCell("A2", "Bench Well &amp; Co #1") + "</row>";
    QByteArray names = "<row r=\"3\">", units = "<row r=\"4\">";
    for (int c = 1; c <= columns; ++c) {
        const QByteArray col = columnName(c);
        names += textCell(col + "3", c == 1 ? QByteArray("DEPT") : "C" + QByteArray::number(c - 1));
        units += textCell(col + "4", c == 1 ? QByteArray("ft") : QByteArray("unit"));
    }
    sheet += names + "</row>" + units + "</row>";
    char buffer[64];
    for (int r = 0; r < rows; ++r) {
        const QByteArray rowNumber = QByteArray::number(r + 5);
        sheet += "<row r=\"" + rowNumber + "\">";
        for (int c = 1; c <= columns; ++c) {
            const double v = c == 1 ? 1000.0 + r * 0.5 : ((r * 7 + c * 13) % 10000) * 0.0137 + c;
            const int n = std::snprintf(buffer, sizeof buffer, "%.10g", v);
            sheet += "<c r=\"" + columnName(c) + rowNumber + "\"><v>";
            sheet.append(buffer, n);
            sheet += "</v></c>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";

    const bool ok = addPart(zip, "[Content_Types].xml", types) && addPart(zip, "_rels/.rels", rels)
        && addPart(zip, "xl/workbook.xml", workbook) && addPart(zip, "xl/_rels/workbook.xml.rels", workbookRels)
        && addPart(zip, "xl/worksheets/sheet1.xml", sheet);
    zip.close();
    return ok && zip.getZipError() == ZIP_OK;
}

// Exits 1 when the file is refused or does not hold the rows expected (when given).
int readAndReport(const QString &path, std::int64_t expectedRows = -1)
{
    QElapsedTimer timer;
    timer.start();
    const LogReadResult result = WorkbookLogReader::readFile(path);
    const double seconds = timer.nsecsElapsed() * 1e-9;
    if (!result.ok) {
        std::fprintf(stderr, "refused: %s\n", qPrintable(result.message));
        return 1;
    }
    const auto rows = result.log.rowCount;
    const auto width = result.log.curveCount + 1;
    double sum = 0;
    for (const double v : result.log.values)
        sum += v;
    std::printf("well \"%s\": %lld rows, %d curves, depth %s .. %s, checksum %s\n",
                qPrintable(result.log.wellName.value_or(QString())), static_cast<long long>(rows),
                static_cast<int>(result.log.curveCount),
                qPrintable(NumberText::str(result.log.values.front())),
                qPrintable(NumberText::str(result.log.values[std::size_t(rows - 1) * std::size_t(width)])),
                qPrintable(NumberText::str(sum)));
    std::printf("read time: %.3f s\n", seconds);
    if (expectedRows >= 0 && (rows != expectedRows || result.log.curveCount != 10)) {
        std::fprintf(stderr, "expected %lld rows and 10 curves\n", static_cast<long long>(expectedRows));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program's main() does first.
    MemoryTuning::keepFreedMemory();
    QCoreApplication app(argc, argv);
    // --smoke: a small sheet in a folder of its own, read once (the test run's
    // check that it works).
    const bool smoke = argc > 1 && qstrcmp(argv[1], "--smoke") == 0;
    if (argc > 1 && !smoke)
        return readAndReport(QString::fromLocal8Bit(argv[1]));

    // Kept in /tmp so that later runs can time the same file by its path.
    QTemporaryDir smokeDir;
    const QString path = smoke ? smokeDir.filePath(QStringLiteral("smoke.xlsx"))
                               : QDir::temp().filePath(QStringLiteral("bench_workbook_1m.xlsx"));
    const int rows = smoke ? 20'000 : 1'000'000;
    QElapsedTimer timer;
    timer.start();
    if (!writeSample(path, rows, 11)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 2;
    }
    std::printf("generated %s in %.1f s\n", qPrintable(path), timer.nsecsElapsed() * 1e-9);
    return readAndReport(path, rows);
}
