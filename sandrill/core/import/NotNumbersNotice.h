#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace sandrill {

// What an import says once when cells of its source held no number and were
// read as missing: a first line in the reader's words, then one line per column
// that held such cells (how many, and the first of them by its place and its
// text, quoted so that every character shows), at most ten columns named.
class NotNumbersNotice
{
public:
    struct Column
    {
        std::int64_t count = 0;
        QString place;  // of the first such cell: "on line 20", "in cell B7"
        QString quoted; // its text as VisibleText::quoted shows it (a workbook cell: Workbook::quoted)
    };

    // columns by index (0 the depth), names by the same index; empty when no
    // column holds a count.
    static QString text(const QString &headline, const std::vector<Column> &columns, const QStringList &names);
};

} // namespace sandrill
