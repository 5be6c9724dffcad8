#pragma once

#include "sandrill/core/import/MissingSample.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace sandrill {

// A log as a reader found it, before it replaces the loaded log: names and
// units by column (0 the depth), and the rows in source order, each holding
// the depth followed by one value per curve.
struct ImportedLog
{
    QStringList names;
    QStringList units;
    std::vector<double> values; // lead, then rows() * (curves() + 1), row-major
    std::int64_t curveCount = 0;
    std::int64_t rowCount = 0;
    // Values in front of the first row: 0, or room for one row that a reader
    // leaves where the loaded log puts its row 0, so that taking the log over
    // moves none of it.
    std::size_t lead = 0;

    // Texts a source may carry; unset when the source lacks them.
    std::optional<QString> wellName;
    std::optional<QString> fieldName;
    std::optional<QString> location;

    std::int64_t curves() const { return curveCount; }
    std::int64_t rows() const { return rowCount; }
    double at(std::int64_t row, std::int64_t col) const
    {
        return values[lead + static_cast<std::size_t>(row * (curveCount + 1) + col)];
    }
};

// What a reader hands back: the log when it could take the source, or the
// message to show (first line the headline, later lines the detail).
struct LogReadResult
{
    bool ok = false;
    ImportedLog log;
    QString message;
    // Said once the import has ended, when the log was taken (cells read as
    // missing); empty when there is nothing to say.
    QString notice;
    // Workbook sources only: the sheet is not a log sheet at all (no marker
    // in its first cell), which gets the layout window instead of a message.
    bool wrongFormat = false;
};

} // namespace sandrill
