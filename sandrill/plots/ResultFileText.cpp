/*
 * Formats numbers and names for the result files and writes the files all at once. fixed formats
 * with std::to_chars, which ignores the locale, and falls back to the shared number text when
 * to_chars cannot help. strip and defaultName build the suggested file name, and saveAtomically
 * runs a caller's fill callback between QSaveFile's open and commit.
 */
#include "sandrill/plots/ResultFileText.h"

#include "platform/NumberText.h"

#include <QSaveFile>

#include <charconv>
#include <cmath>

QByteArray ResultFileText::fixed(double value, int decimals)
{
    // to_chars would write "nan" or "inf" here; the shared number text is used instead.
    if (!std::isfinite(value))
        return NumberText::str(value).toLatin1();
    // -0.0 compares equal to 0.0, so fixed(-0.0, 4) gives "0.0000".
    if (value == 0.0)
        value = 0.0; // no "-0.0000" for a negative zero
    // Large enough for any double in fixed notation with a few decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // The only possible error is a buffer too small, for a huge value with many decimals; the
    // shared text is used then.
    if (result.ec != std::errc())
        return NumberText::str(value).toLatin1();
    return QByteArray(buffer, static_cast<int>(result.ptr - buffer));
}

QString ResultFileText::strip(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const bool keep = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
        // Kept characters are ASCII, so narrowing them to one UTF-16 unit is exact. "Well #1-A"
        // gives "Well__1_A".
        out += keep ? QChar(static_cast<char16_t>(c)) : QChar(u'_');
    }
    return out;
}

QString ResultFileText::defaultName(const QString &prefix, const QString &wellName, const QString &extension)
{
    return prefix + strip(wellName) + extension;
}

bool ResultFileText::saveAtomically(const QString &path, const std::function<bool(QIODevice &)> &fill,
                                    QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // fill signals failure by returning false; the partial temporary file is discarded and the
    // target stays untouched.
    if (!fill(file)) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
