#include "platform/ui/CaptionFit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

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
    ASSERT_GT(textWidth(f, sample), 60 - 8); // too wide as designed
    CaptionFit::field(&f, sample);
    EXPECT_EQ(f.size(), QSize(60, 22));
    EXPECT_LE(textWidth(f, QStringLiteral("1078.4476")), 60 - 8);
    EXPECT_GE(f.font().pixelSize(), 7);
}
