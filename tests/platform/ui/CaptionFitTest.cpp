/*
 * Checks that CaptionFit lowers the font pixel size of a label or field, never its geometry, until
 * a text fits, and keeps the size when the text already fits. It also checks that VPopupMenu's
 * closed box uses a smaller font only when the selected row overflows the edit field, while the
 * box's own font, which the opened list takes, stays at 12 px. Pixel sizes keep every width
 * comparison independent of screen resolution.
 */
#include "platform/ui/CaptionFit.h"
#include "platform/ui/VPopupMenu.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

namespace {

// Pixel size rather than point size, so the size comparisons below read the same numbers that were
// set.
QFont pixelFont(int px, bool bold)
{
    QFont f;
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

int textWidth(const QWidget &w, const QString &text)
{
    return QFontMetrics(w.font()).horizontalAdvance(text);
}

} // namespace

TEST(CaptionFit, ALabelCaptionFitsItsDesignedWidth)
{
    struct Case
    {
        int width, px;
        bool shrinks;
    } cases[] = {{100, 14, true}, {100, 11, true}, {400, 12, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide at " << c.px);
        QLabel l(QStringLiteral("Analysis Interval: "));
        l.setGeometry(0, 0, c.width, 22);
        l.setFont(pixelFont(c.px, true));
        CaptionFit::label(&l);
        EXPECT_EQ(l.size(), QSize(c.width, 22));
        EXPECT_LE(textWidth(l, l.text()), l.contentsRect().width());
        EXPECT_EQ(l.font().pixelSize() < c.px, c.shrinks);
        EXPECT_TRUE(l.font().bold());
    }
}

TEST(CaptionFit, AFieldShowsTextsAsWideAsItsSample)
{
    QLineEdit f;
    f.setGeometry(0, 0, 60, 22);
    f.setFont(pixelFont(14, false));
    const QString sample = QStringLiteral("0000.0000");
    // The test takes 60 - 8 as the room for text, and this guard makes sure the sample really
    // forces a shrink.
    ASSERT_GT(textWidth(f, sample), 60 - 8); // too wide as designed
    CaptionFit::field(&f, sample);
    EXPECT_EQ(f.size(), QSize(60, 22));
    // A different value with the same digit layout as the sample must fit once the field is fitted
    // to the sample.
    EXPECT_LE(textWidth(f, QStringLiteral("1078.4476")), 60 - 8);
    // The shrink stops at 7 px or more.
    EXPECT_GE(f.font().pixelSize(), 7);
}

// The closed box of a popup menu draws its row a size smaller where the row
// is wider than its text field at the box's font, never a size larger, and
// draws it as a box set in that font would; the box's own font (which the
// opened list takes) stays.
TEST(CaptionFit, APopupMenuShowsItsRowWholeInTheClosedBox)
{
    const QString text = QStringLiteral("bottom right");
    // Whether a width overflows is measured rather than assumed, so the three widths cover both
    // the shrinking and the unchanged case on any style.
    for (const int width : {80, 89, 300}) {
        SCOPED_TRACE(testing::Message() << width << " wide");
        VPopupMenu box;
        box.setFont(pixelFont(12, false));
        box.addRow(QStringLiteral("top"));
        box.addRow(text);
        box.setListIndex(1);
        box.setGeometry(0, 0, width, 20);
        QStyleOptionComboBox opt;
        opt.initFrom(&box);
        opt.subControls = QStyle::SC_All;
        // The room is the style's edit-field rect minus 2, so it follows the platform style in
        // use.
        const int room =
            box.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &box).width() - 2;
        const bool tooWide = textWidth(box, text) > room;

        const QFont shown = box.closedFont(text);
        EXPECT_LE(QFontMetrics(shown).horizontalAdvance(text), room);
        EXPECT_EQ(QFontInfo(shown).pixelSize() < 12, tooWide);
        EXPECT_EQ(shown.family(), box.font().family());
        EXPECT_EQ(box.font().pixelSize(), 12);
        // The short row fits at every width and so keeps the box's 12 px.
        EXPECT_EQ(box.closedFont(QStringLiteral("top")).pixelSize(), 12);

        QComboBox same;
        same.setFont(shown);
        same.addItem(text);
        same.setGeometry(box.geometry());
        // A pixel match with a plain QComboBox set in the chosen font shows that the closed box
        // differs only in font.
        EXPECT_TRUE(box.grab().toImage() == same.grab().toImage()) << "the closed box draws its row otherwise";
    }
}
