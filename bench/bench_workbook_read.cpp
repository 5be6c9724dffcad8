// Read time of a log sheet from an .xlsx workbook (the workbook reader plus
// the log-sheet reader, as the import window uses them), its two steps, and
// the read on one core for comparison. With a path: reads that file and prints
// rows, curves and the times; exits 1 with the message when the file is
// refused. Without one: writes a 1,000,000-row, 11-column log sheet to a
// temporary folder and times reading it. Target: at most 2 s.

#include "platform/core/MemoryTuning.h"
#include "platform/core/NumberText.h"
#include "platform/core/Workbook.h"
#include "sandrill/core/import/WorkbookLogReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QTemporaryDir>

#include <quazip.h>
#include <quazipfile.h>

#include <cstdio>
#include <cstring>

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

double secondsOf(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) * 1e-9;
}

// The read as the import window does it, its two steps apart (the workbook
// with its sheet, then the log sheet from it), and the read on one core, which
// must give the same values. Exits 1 when the file is refused, the reads
// differ, or the log does not hold the rows expected (when given).
int readAndReport(const QString &path, std::int64_t expectedRows = -1)
{
    QElapsedTimer timer;
    timer.start();
    const LogReadResult result = WorkbookLogReader::readFile(path);
    const double seconds = secondsOf(timer);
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
    std::printf("read time: %.3f s (target <= 2 s for 1,000,000 rows x 11 columns)\n", seconds);

    {
        Workbook book;
        QString error;
        timer.restart();
        const bool opened = book.open(path, &error);
        const double openSeconds = secondsOf(timer);
        timer.restart();
        const LogReadResult sheet = opened ? WorkbookLogReader::read(book) : LogReadResult();
        std::printf("  workbook and sheet: %.3f s, log sheet: %.3f s\n", openSeconds, secondsOf(timer));
    }

    Workbook::setSheetReading(1, 0);
    timer.restart();
    const LogReadResult inOrder = WorkbookLogReader::readFile(path);
    std::printf("read time on one core: %.3f s\n", secondsOf(timer));
    Workbook::setSheetReading(0, 0);
    if (!inOrder.ok || inOrder.log.values.size() != result.log.values.size()
        || std::memcmp(inOrder.log.values.data(), result.log.values.data(),
                       result.log.values.size() * sizeof(double)) != 0) {
        std::fprintf(stderr, "the read on one core gives other values\n");
        return 1;
    }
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
    // The small sheet in small pieces, so that it is read over the cores too.
    if (smoke)
        Workbook::setSheetReading(0, 64 << 10);
    return readAndReport(path, rows);
}
