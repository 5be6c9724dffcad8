/*
 * Checks two settings helpers. FontRows::build adds a "SmallSystem" row, and a "System" row unless
 * an installed font already has that name in any case, then sorts without regard to case;
 * systemRow picks the row to select. PageSettings::toText writes printer, paper, orientation and
 * margins as key=value lines, and fromText reads them back without rejecting unknown keys or line
 * endings.
 */
#include "corvinth/core/settings/FontRows.h"
#include "corvinth/core/settings/PageSettings.h"

#include <QPageSize>

#include <gtest/gtest.h>

using namespace corvinth;

// The four fonts plus the two added rows sort case-blind to Arial, bitstream, DejaVu Sans,
// SmallSystem, System, zeta, which puts "System" at index 4.
TEST(FontRows, AddsSystemRowsAndSortsWithoutRegardToCase)
{
    const QStringList rows = FontRows::build({QStringLiteral("zeta"), QStringLiteral("Arial"),
                                              QStringLiteral("DejaVu Sans"), QStringLiteral("bitstream")});
    EXPECT_EQ(rows, (QStringList{"Arial", "bitstream", "DejaVu Sans", "SmallSystem", "System", "zeta"}));
    EXPECT_EQ(FontRows::systemRow(rows), 4);
}

TEST(FontRows, SystemRowIsTheLastMatchIgnoringCaseOrRowZero)
{
    // An installed font of that name gives no second row of our own.
    const QStringList rows = FontRows::build({QStringLiteral("system"), QStringLiteral("Arial")});
    EXPECT_EQ(rows, (QStringList{"Arial", "SmallSystem", "system"}));
    EXPECT_EQ(FontRows::systemRow(rows), 2);
    // When several rows match, the later one wins: "SYSTEM" at 2 beats "System" at 0. No match, or
    // an empty list, gives 0.
    EXPECT_EQ(FontRows::systemRow({"System", "Arial", "SYSTEM", "Z"}), 2);
    EXPECT_EQ(FontRows::systemRow({"Arial", "Courier"}), 0);
    EXPECT_EQ(FontRows::systemRow({}), 0);
}

// Keys come out in a fixed order, one per line, each ending in a newline. Margins are in
// millimetres, in the order left, top, right, bottom. Reading the text back must give an equal
// object.
TEST(PageSettings, TextRoundTripsPrinterPaperOrientationAndMargins)
{
    PageSettings s;
    s.printerName = QStringLiteral("Office Laser");
    s.layout = QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF(12.5, 10, 8, 20.25),
                           QPageLayout::Millimeter);
    const QString text = s.toText();
    EXPECT_EQ(text, QStringLiteral("printer=Office Laser\npaper=A3\norientation=landscape\nmargins=12.5,10,8,20.25\n"));
    EXPECT_EQ(PageSettings::fromText(text), s);
}

TEST(PageSettings, ReadingIsLenient)
{
    struct Case
    {
        const char *text;
        bool valid;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        QString printer;
    };
    // CRLF endings, a lower-case paper name, a capitalised orientation and unknown keys are all
    // accepted. A text with no known key, or with a paper name that cannot be resolved, leaves the
    // layout invalid. With orientation alone, the paper falls back to A4.
    const Case cases[] = {
        {"", false, QPageSize::A4, QPageLayout::Portrait, ""},
        {"garbage without keys", false, QPageSize::A4, QPageLayout::Portrait, ""},
        {"printer=P1\r\npaper=letter\r\n", true, QPageSize::Letter, QPageLayout::Portrait, "P1"},
        {"colour=blue\norientation=Landscape\n", true, QPageSize::A4, QPageLayout::Landscape, ""},
        {"paper=NoSuchPaper\nmargins=1,2,3\n", false, QPageSize::A4, QPageLayout::Portrait, ""},
    };
    for (const Case &c : cases) {
        const PageSettings s = PageSettings::fromText(QString::fromLatin1(c.text));
        SCOPED_TRACE(c.text);
        EXPECT_EQ(s.printerName, c.printer);
        EXPECT_EQ(s.layout.isValid(), c.valid);
        if (c.valid) {
            EXPECT_EQ(s.layout.pageSize().id(), c.paper);
            EXPECT_EQ(s.layout.orientation(), c.orientation);
        }
    }
    // Margins beyond reason are skipped rather than kept.
    const PageSettings wild = PageSettings::fromText(QStringLiteral("paper=A4\nmargins=-5,1e9,3,4\n"));
    // The whole margins entry is dropped, not just the two bad values, so even the 3 and 4 read
    // back as zero.
    EXPECT_EQ(wild.layout.margins(QPageLayout::Millimeter), QMarginsF());
}
