/*
 * Streams the results LAS file into a device in blocks. writeTo checks the rows' range, takes
 * STRT, STOP and STEP from the depths of the written rows, writes the version, well and curve
 * sections, then one data line per row with fixed decimal masks. bytes and write both hand writeTo
 * to TextFileSave, one gathering the bytes and one saving to a path. The TOC curve lines and data
 * fields depend on the same two flags.
 */
#include "sandrill/core/export/ResultsLasWriter.h"

#include "platform/core/NumberText.h"
#include "platform/core/TextFileSave.h"
#include "sandrill/core/export/ResultFileText.h"
#include "sandrill/core/import/MissingSample.h"

#include <QIODevice>

namespace sandrill {

bool ResultsLasWriter::writeTo(QIODevice &device, const ResultsRows &rows, const Header &header)
{
    rows.checkRange();
    const bool son = rows.hasTocSonic(), den = rows.hasTocDensity();
    // The depth unit text is reused in STRT, STOP, STEP, DEPT and Pay.
    const QByteArray unit = header.depthUnit.toUtf8();

    // STEP is the distance from the first row written to the next one; a
    // range of one row (or none) has no next row within it and gets 0.
    const double top = rows.depth(rows.first);
    const double bottom = rows.depth(rows.last);
    // With a depth of 1500.0 at first and 1500.5 at the next row, step is 0.5 and STEP reads
    // 0.5000.
    const double step = rows.first < rows.last ? rows.depth(rows.first + 1) - top : 0.0;

    QByteArray block;
    block.reserve(TextFileSave::BlockSize);
    auto line = [&](const QByteArray &text) {
        block += text;
        block += '\n';
    };
    line("~VERSION INFORMATION");
    line("VERS.    2.0");
    line("WRAP.    NO");
    line("~WELL INFORMATION");
    line("#MNEM.UNIT    DATA");
    line("#----- -----  ----------");
    line("STRT    ." + unit + "    " + ResultFileText::fixed(top, 4));
    line("STOP    ." + unit + "    " + ResultFileText::fixed(bottom, 4));
    line("STEP    ." + unit + "    " + ResultFileText::fixed(step, 4));
    // NULL uses the default number text of MissingSample::Value, not a fixed mask.
    line("NULL    .     " + NumberText::str(MissingSample::Value).toLatin1());
    line("WELL    .     " + header.wellName.toUtf8());
    line("FLD     .      " + header.fieldName.toUtf8());
    line("LOC     .      " + header.location.toUtf8());
    line("~C");
    line("#MNEM              UNIT");
    line("#----------  ---------------");
    line("DEPT         ." + unit);
    line("Vsh          .DEC");
    line("PHI          .DEC");
    line("Sw           .DEC");
    line("Pay          ." + unit);
    line("Gas Flag     .DEC");
    line("Permeability .MD");
    if (son)
        line("TOC-Sonic    .DEC");
    if (den)
        line("TOC-Density  .DEC");
    line("#");
    line("~A");

    const double *vsh = rows.vsh.data(), *phi = rows.phi.data(), *sw = rows.sw.data(), *pay = rows.pay.data(),
                 *gas = rows.gasflag.data(), *perm = rows.perm.data(), *tocS = rows.tocSon.data(),
                 *tocD = rows.tocDen.data();
    // Each value after the depth is two spaces and then its fixed mask: 4 decimals for the
    // fractions, 0 for the gas flag, and 3 for permeability and the TOC curves, so a permeability
    // of 12.3456 becomes 12.346.
    auto value = [&](double v, int decimals) {
        block += "  ";
        block += ResultFileText::fixed(v, decimals);
    };
    for (std::int64_t r = rows.first; r <= rows.last; ++r) {
        // Depth opens the line with no leading spaces, from log column 0 at four decimals.
        block += ResultFileText::fixed(rows.log->at(r, 0), 4);
        value(vsh[r], 4);
        value(phi[r], 4);
        value(sw[r], 4);
        value(pay[r], 4);
        value(gas[r], 0);
        value(perm[r], 3);
        if (son)
            value(tocS[r], 3);
        if (den)
            value(tocD[r], 3);
        block += '\n';
        // Writing stops with false as soon as TextFileSave::flushIfFull reports failure, and no
        // further rows are formatted.
        if (!TextFileSave::flushIfFull(device, block))
            return false;
    }
    return TextFileSave::flush(device, block);
}

QByteArray ResultsLasWriter::bytes(const ResultsRows &rows, const Header &header)
{
    return TextFileSave::collect([&](QIODevice &d) { return writeTo(d, rows, header); });
}

bool ResultsLasWriter::write(const QString &path, const ResultsRows &rows, const Header &header, QString *error)
{
    return TextFileSave::saveAtomically(path, [&](QIODevice &d) { return writeTo(d, rows, header); }, error);
}

} // namespace sandrill
