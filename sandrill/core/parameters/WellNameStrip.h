#pragma once

#include <QString>

namespace sandrill {

// The well name as a table-name part or file-name part.
class WellNameStrip
{
public:
    // Every character outside 0-9, A-Z and a-z becomes one "_" (a character
    // outside the BMP counts once), so n characters in give n characters out.
    static QString TableInfo_Strip(const QString &text);
};

} // namespace sandrill
