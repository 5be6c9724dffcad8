/*
 * Writes and reads PageSettings as "key=value" lines. toText always writes the printer line, and
 * writes the paper, orientation and margins lines only for a valid layout. fromText starts from
 * A4, portrait and zero margins, and builds a layout only when at least one paper, orientation or
 * margins line was read. A printer line alone gives a name with an invalid layout.
 */
#include "corvinth/core/settings/PageSettings.h"

#include "platform/core/NumberText.h"

#include <QPageSize>
#include <QStringList>

namespace corvinth {

namespace {
const QString KeyPrinter = QStringLiteral("printer");
const QString KeyPaper = QStringLiteral("paper");
const QString KeyOrientation = QStringLiteral("orientation");
const QString KeyMargins = QStringLiteral("margins");
} // namespace

QString PageSettings::toText() const
{
    QString text;
    // A printer name is one line; a line break in it would start another key.
    QString name = printerName;
    // Both CR and LF become spaces, so a name with "\r\n" reads back with two spaces.
    name.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    text += KeyPrinter + QLatin1Char('=') + name + QLatin1Char('\n');
    if (layout.isValid()) {
        // The paper is written as its QPageSize key, which fromText matches back by searching
        // every page size id.
        text += KeyPaper + QLatin1Char('=') + QPageSize::key(layout.pageSize().id()) + QLatin1Char('\n');
        text += KeyOrientation + QLatin1Char('=')
                + (layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                   : QStringLiteral("portrait"))
                + QLatin1Char('\n');
        // The margins are written in millimetres, the unit fromText builds the layout in.
        const QMarginsF m = layout.margins(QPageLayout::Millimeter);
        text += KeyMargins + QLatin1Char('=') + NumberText::str(m.left()) + QLatin1Char(',')
                + NumberText::str(m.top()) + QLatin1Char(',') + NumberText::str(m.right()) + QLatin1Char(',')
                + NumberText::str(m.bottom()) + QLatin1Char('\n');
    }
    return text;
}

PageSettings PageSettings::fromText(const QString &text)
{
    PageSettings s;
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins;
    bool any = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Each line is taken by value so the trailing CR of CRLF text can be chopped.
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line with no '=' (eq -1) or with '=' first (eq 0) has no key and is skipped.
        if (eq <= 0)
            continue;
        // Keys are trimmed and lowercased; values are kept as written, except where a branch trims
        // them.
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1);
        if (key == KeyPrinter) {
            // The printer name does not set any, so it never creates a layout by itself.
            s.printerName = value;
        } else if (key == KeyPaper) {
            // A paper name that matches no key keeps A4 and does not count as read.
            for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
                const auto pid = static_cast<QPageSize::PageSizeId>(id);
                if (QPageSize::key(pid).compare(value.trimmed(), Qt::CaseInsensitive) == 0) {
                    paper = pid;
                    any = true;
                    break;
                }
            }
        } else if (key == KeyOrientation) {
            // Any value other than "landscape" gives portrait, and it still counts as read.
            orientation = value.trimmed().compare(QStringLiteral("landscape"), Qt::CaseInsensitive) == 0
                              ? QPageLayout::Landscape
                              : QPageLayout::Portrait;
            any = true;
        } else if (key == KeyMargins) {
            const QStringList parts = value.split(QLatin1Char(','));
            // All four margins must be present, each at least 0 and below 1000, or none is taken:
            // "10,10,10,1000" keeps zero margins.
            if (parts.size() == 4) {
                double v[4];
                bool sane = true;
                for (int i = 0; i < 4; ++i) {
                    v[i] = NumberText::val(parts[i]);
                    sane = sane && v[i] >= 0 && v[i] < 1000;
                }
                if (sane) {
                    margins = QMarginsF(v[0], v[1], v[2], v[3]);
                    any = true;
                }
            }
        }
    }
    if (any) {
        s.layout = QPageLayout(QPageSize(paper), orientation, QMarginsF(), QPageLayout::Millimeter);
        // Margins beyond what the paper allows are left at zero.
        s.layout.setMargins(margins);
    }
    return s;
}

} // namespace corvinth
