/*
 * Shrinks the font of a label, button, field or table cell one pixel at a time until its text fits
 * the width the control leaves for it. Each helper subtracts its own margins and frames, then asks
 * fittingPixelSize, which starts from the font's present size.
 */
#include "platform/ui/CaptionFit.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>

#include <algorithm>

namespace {

int pixelSizeOf(const QFont &font)
{
    // A font sized in points reports a pixel size of -1, so the size it resolves to on this screen
    // is used.
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

void setPixelSize(QWidget *w, int px)
{
    QFont f = w->font();
    if (pixelSizeOf(f) == px)
        return;
    f.setPixelSize(px);
    w->setFont(f);
}

} // namespace

int CaptionFit::fittingPixelSize(const QFont &font, const QString &text, int width, int smallest)
{
    QFont f = font;
    int px = pixelSizeOf(font);
    // The loop never measures at `smallest`: it returns `smallest` even when the text is still too
    // wide. A font already at or below it is returned unmeasured.
    for (; px > smallest; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).horizontalAdvance(text) <= width)
            break;
    }
    return px;
}

void CaptionFit::label(QLabel *label)
{
    // A negative indent means an automatic one and counts as none.
    const int margins = 2 * label->margin() + std::max(label->indent(), 0);
    const int width = label->contentsRect().width() - margins;
    setPixelSize(label, fittingPixelSize(label->font(), label->text(), width));
}

void CaptionFit::button(QAbstractButton *button, const QFont &font)
{
    // Room for the button's bevel on each side.
    QFont f = font;
    // Starting from `font` rather than the button's present font lets the size grow back for a
    // shorter caption.
    f.setPixelSize(fittingPixelSize(font, button->text(), button->width() - 10));
    button->setFont(f);
}

void CaptionFit::field(QLineEdit *field, const QString &sample)
{
    QStyleOptionFrame opt;
    opt.initFrom(field);
    opt.rect = QRect(QPoint(0, 0), field->size());
    opt.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, field) : 0;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &opt, field);
    const QMargins text = field->textMargins();
    // The field keeps a margin of two pixels on each side and room for the cursor.
    const int width = contents.width() - text.left() - text.right() - 2 * 2 - 1;
    setPixelSize(field, fittingPixelSize(field->font(), sample, width));
}

void CaptionFit::cell(QTableWidget *table, int row, int col)
{
    QTableWidgetItem *item = table->item(row, col);
    if (!item)
        return;
    // An item view keeps a focus-frame margin and one pixel on each side of a cell's text.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const int width = table->columnWidth(col) - 2 * margin;
    // Attributes the item does not set come from the table's font, which gives the size the text
    // is drawn at.
    const QFont shown = item->font().resolve(table->font());
    const int px = fittingPixelSize(shown, item->text(), width);
    // A cell that fits keeps an item font with no size of its own, so it goes on following the
    // table's.
    if (px == pixelSizeOf(shown))
        return;
    QFont own = item->font();
    own.setPixelSize(px);
    item->setFont(own);
}
