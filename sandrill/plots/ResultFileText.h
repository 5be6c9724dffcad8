#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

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

    // The well name as a file-name part: every character outside 0-9, A-Z
    // and a-z becomes one "_" (a character outside the BMP counts once).
    static QString strip(const QString &text);

    // prefix + strip(wellName) + extension, e.g. "Varnex JRW Results " ... ".csv".
    static QString defaultName(const QString &prefix, const QString &wellName, const QString &extension);

    // Writes a file through QSaveFile: the file is replaced only when `fill`
    // returns true and the commit succeeds, so a failed or abandoned write
    // (also one that throws) keeps any earlier file. False with a message
    // in *error on failure.
    static bool saveAtomically(const QString &path, const std::function<bool(QIODevice &)> &fill, QString *error);
};
