/*
 * Writes the loaded log as CSV text through TextFileSave, either collected into bytes or saved
 * atomically to a path. Both paths run the same writeTo, which appends lines to a block buffer and
 * flushes it to the device whenever it fills. Text fields go through field() so that commas,
 * quotes and line breaks survive.
 */
#include "sandrill/core/export/LogCsvWriter.h"

#include "platform/core/NumberText.h"
#include "platform/core/TextFileSave.h"
#include "sandrill/core/globals/GlobalData_LAS.h"

#include <QIODevice>

#include <algorithm>

namespace sandrill {

namespace {

// Streams the file into a device in blocks, so a large log never needs the
// whole text in memory.
bool writeTo(QIODevice &device, const QString &wellName)
{
    const auto &las = GlobalData_LAS;
    // Both counts are truncated and floored at 0, so a negative count writes no data row, and the
    // name and unit lines get only column 0.
    const std::int64_t n = std::max<std::int64_t>(0, static_cast<std::int64_t>(las.LASData(LASSlot::CurveCount)));
    const std::int64_t rows = std::max<std::int64_t>(0, static_cast<std::int64_t>(las.LASData(LASSlot::RowCount)));

    QByteArray block;
    block.reserve(TextFileSave::BlockSize);
    auto textLine = [&](const VArray<QString> &texts) {
        // Each line has n+1 fields, column 0 plus n curves; fields past the end of the names or
        // units array stay empty but keep their commas.
        for (std::int64_t i = 0; i <= n; ++i) {
            if (i > 0)
                block += ',';
            if (i < texts.size())
                block += LogCsvWriter::field(texts(i));
        }
        block += '\n';
    };

    block += "Varnex JRW Log Data,,\n";
    block += LogCsvWriter::field(wellName);
    block += '\n';
    textLine(las.LogName);
    textLine(las.LogUnits);

    const auto &data = las.LASLogData;
    // Bounded by both the setting and the array: a row count of 500 over an array whose last row
    // is 480 writes rows 1 to 480.
    const std::int64_t lastRow = std::min(rows, data.rowUbound());
    const std::int64_t lastCol = std::min(n, data.colUbound());
    for (std::int64_t r = 1; r <= lastRow; ++r) {
        for (std::int64_t c = 0; c <= lastCol; ++c) {
            if (c > 0)
                block += ',';
            block += NumberText::str(data.at(r, c)).toLatin1();
        }
        block += '\n';
        // Flushing after each row keeps memory near one block; a failed flush stops the write with
        // false.
        if (!TextFileSave::flushIfFull(device, block))
            return false;
    }
    return TextFileSave::flush(device, block);
}

} // namespace

QByteArray LogCsvWriter::field(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // Example: He said "hi" is written as "He said ""hi""", and plain text is written unchanged.
    if (!utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\n') && !utf8.contains('\r'))
        return utf8;
    QByteArray quoted = utf8;
    quoted.replace("\"", "\"\"");
    return '"' + quoted + '"';
}

QByteArray LogCsvWriter::bytes(const QString &wellName)
{
    return TextFileSave::collect([&](QIODevice &d) { return writeTo(d, wellName); });
}

bool LogCsvWriter::write(const QString &path, const QString &wellName, QString *error)
{
    return TextFileSave::saveAtomically(path, [&](QIODevice &d) { return writeTo(d, wellName); }, error);
}

} // namespace sandrill
