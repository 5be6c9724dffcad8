#pragma once

#include <QByteArray>
#include <QString>

namespace sandrill {

// Texts shared by the result files of the analysis plot windows: the fixed
// decimal masks of the LAS file and the suggested file names.
class ResultFileText
{
public:
    // The value rounded to `decimals` places with "." as decimal mark, at
    // least one digit before the point, no grouping and a leading "-" for a
    // negative value: fixed(0.25, 4) = "0.2500", fixed(1, 0) = "1". NaN and
    // infinities fall back to the default number text. Locale independent.
    static QByteArray fixed(double value, int decimals);

    // prefix + the stripped well name (WellNameStrip) + extension,
    // e.g. "Varnex JRW Results " ... ".csv".
    static QString defaultName(const QString &prefix, const QString &wellName, const QString &extension);
};

} // namespace sandrill
