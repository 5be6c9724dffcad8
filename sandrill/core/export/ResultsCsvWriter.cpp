/*
 * Streams the results CSV into a device in blocks. writeTo checks the rows' range, writes the
 * title, well name and header lines, then one line per row from first to last. bytes gathers that
 * output in memory and write saves it to a path, both by handing writeTo to TextFileSave. The TOC
 * columns join the header and every data line under the same two flags, so each line has as many
 * fields as the header.
 */
#include "sandrill/core/export/ResultsCsvWriter.h"

#include "platform/core/NumberText.h"
#include "platform/core/TextFileSave.h"

#include <QIODevice>

namespace sandrill {

namespace {

// Appends one field after the depth: a comma, then the default number text of v.
void number(QByteArray &out, double v)
{
    out += ',';
    out += NumberText::str(v).toLatin1();
}

} // namespace

bool ResultsCsvWriter::writeTo(QIODevice &device, const ResultsRows &rows, const QString &wellName)
{
    // Checked before any text is built, so a bad row throws with nothing written and the unchecked
    // pointer reads below stay inside the arrays.
    rows.checkRange();
    const bool son = rows.hasTocSonic(), den = rows.hasTocDensity();

    QByteArray block;
    block.reserve(TextFileSave::BlockSize);
    block += "Varnex JRW Results,,\n";
    block += wellName.toUtf8();
    block += '\n';
    block += "Depth,Vsh,Porosity,Water Saturation,Pay,Gas Flag,Permeability";
    if (son)
        block += ",TOC-Sonic";
    if (den)
        block += ",TOC-Density";
    block += '\n';

    const double *vsh = rows.vsh.data(), *phi = rows.phi.data(), *sw = rows.sw.data(), *pay = rows.pay.data(),
                 *gas = rows.gasflag.data(), *perm = rows.perm.data(), *tocS = rows.tocSon.data(),
                 *tocD = rows.tocDen.data();
    // When first > last the loop never runs and the file holds only its three header lines.
    for (std::int64_t r = rows.first; r <= rows.last; ++r) {
        block += NumberText::str(rows.log->at(r, 0)).toLatin1();
        number(block, vsh[r]);
        number(block, phi[r]);
        number(block, sw[r]);
        number(block, pay[r]);
        number(block, gas[r]);
        number(block, perm[r]);
        if (son)
            number(block, tocS[r]);
        if (den)
            number(block, tocD[r]);
        block += '\n';
        if (!TextFileSave::flushIfFull(device, block))
            return false;
    }
    return TextFileSave::flush(device, block);
}

QByteArray ResultsCsvWriter::bytes(const ResultsRows &rows, const QString &wellName)
{
    return TextFileSave::collect([&](QIODevice &d) { return writeTo(d, rows, wellName); });
}

bool ResultsCsvWriter::write(const QString &path, const ResultsRows &rows, const QString &wellName, QString *error)
{
    return TextFileSave::saveAtomically(path, [&](QIODevice &d) { return writeTo(d, rows, wellName); }, error);
}

} // namespace sandrill
