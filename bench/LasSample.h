/*
 * Writes a synthetic LAS text log: the header sections (version, well with start depth and null
 * value, one curve line per curve) are written at once, then the ~A data rows are built in a
 * buffer that is flushed in blocks, so the rows never sit in memory all together.
 */
#pragma once

// The 1,000,000-row, 10-curve LAS 2.0 file the import benchmarks read: fixed
// width columns, one missing reading in every 97th row of curve 3. Another
// `well` (1, 2, ...) is another log of the same size: other depths, readings
// and names.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

inline bool writeLasSample(const QString &path, int rows, int curves, int well = 1)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Depths start at 1000 × well and step 0.5 ft per row, so well 2 row 3 is 2001.5.
    const double top = 1000.0 * well;
    const QByteArray start = QByteArray::number(top, 'f', 4);
    QByteArray text = "~VERSION INFORMATION\n"
                      " VERS.   2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0\n"
                      " WRAP.   NO  : ONE LINE PER DEPTH STEP\n"
                      "~WELL INFORMATION\n"
                      " STRT.FT   " + start + " : START DEPTH\n"
                      " NULL.     -999.2500 : NULL VALUE\n"
                      " WELL.     BENCH WELL #" + QByteArray::number(well) + " : WELL\n"
                      " FLD .     BENCH FIELD : FIELD\n"
                      " LOC .     SEC 1 : LOCATION\n"
                      "~CURVE INFORMATION\n"
                      " DEPT.FT : DEPTH\n";
    for (int c = 1; c <= curves; ++c)
        text += " C" + QByteArray::number(c) + " .UNIT : CURVE " + QByteArray::number(c) + "\n";
    text += "~A\n";
    file.write(text);
    QByteArray block;
    char buffer[64];
    for (int r = 0; r < rows; ++r) {
        const int n = std::snprintf(buffer, sizeof buffer, "%12.4f", top + r * 0.5);
        block.append(buffer, n);
        for (int c = 1; c <= curves; ++c) {
            // Row 0, 97, 194… of curve 3 gets the NULL value; otherwise r=1, c=1, well=1 gives 20
            // × 0.0137 + 1 = 1.274.
            const double v = (r % 97 == 0 && c == 3) ? -999.25 : ((r * 7 + c * 13 * well) % 10000) * 0.0137 + c;
            const int m = std::snprintf(buffer, sizeof buffer, " %11.4f", v);
            block.append(buffer, m);
        }
        block.append('\n');
        // Flushes once the block passes 4 MiB (1 << 22 bytes).
        if (block.size() > (1 << 22)) {
            file.write(block);
            block.clear();
        }
    }
    file.write(block);
    // False when any write failed; a failed open already returned false.
    return file.error() == QFileDevice::NoError;
}
