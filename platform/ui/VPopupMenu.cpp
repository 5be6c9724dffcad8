/*
 * Builds the popup menu on a combo box. Change is raised once for each index change, whether the
 * user makes it or setListIndex does, and the closed box draws its label in a font fitted to the
 * text field.
 */
#include "platform/ui/VPopupMenu.h"

#include "platform/core/VFailure.h"
#include "platform/ui/CaptionFit.h"

#include <QFontInfo>
#include <QStyleOptionComboBox>
#include <QStylePainter>

VPopupMenu::VPopupMenu(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_settingFromCode)
            emit Change();
    });
}

void VPopupMenu::setListIndex(int index)
{
    // -1 is allowed and clears the choice; any index past the last item throws.
    if (index < -1 || index >= count())
        throw VFailure::outOfBounds(index, count() - 1);
    if (index == currentIndex()) {
        // With m_fireAlways set, choosing the current index again still raises Change.
        if (m_fireAlways)
            emit Change();
        return;
    }
    // The guard keeps the currentIndexChanged handler quiet, so Change is raised once, below.
    m_settingFromCode = true;
    QComboBox::setCurrentIndex(index);
    m_settingFromCode = false;
    emit Change();
}

QFont VPopupMenu::closedFont(const QString &text) const
{
    QFont f = font();
    if (isEditable() || text.isEmpty())
        return f;
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The style draws the text in the box's text field, a pixel in from each side.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    const int px = CaptionFit::fittingPixelSize(f, text, field.width() - 2);
    // The fitted size is set only when it differs from the font's own pixel size.
    if (px != QFontInfo(f).pixelSize())
        f.setPixelSize(px);
    return f;
}

void VPopupMenu::paintEvent(QPaintEvent *)
{
    // As the box draws itself, with the label's font fitted to its text.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    // With nothing chosen, the label shows the placeholder text in the placeholder colour, and the
    // font is fitted to that text.
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        opt.palette.setBrush(QPalette::ButtonText, opt.palette.placeholderText());
        opt.currentText = placeholderText();
    }
    painter.setFont(closedFont(opt.currentText));
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}
