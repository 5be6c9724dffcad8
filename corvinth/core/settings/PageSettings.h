#pragma once

#include <QPageLayout>
#include <QString>

namespace corvinth {

// The printer settings kept between page setups and prints of one run, as a
// small text of our own: one "key=value" line each for the printer name, the
// paper, the orientation and the margins (millimetres, left, top, right,
// bottom). Reading is lenient: unknown keys and unreadable values are skipped,
// so a partial text still gives what it holds.
struct PageSettings
{
    QString printerName;
    QPageLayout layout;

    bool operator==(const PageSettings &o) const
    {
        return printerName == o.printerName && layout.isEquivalentTo(o.layout);
    }

    QString toText() const;
    // An empty or unreadable text gives no printer name and an invalid layout.
    static PageSettings fromText(const QString &text);
};

} // namespace corvinth
