#include "platform/ui/SmartColorWell.h"

#include "platform/core/FailureGuard.h"
#include "platform/ui/Interaction.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

SmartColorWell::SmartColorWell(QWidget *parent) : QWidget(parent) {}

void SmartColorWell::setColor(const QColor &colour)
{
    if (colour.rgb() == m_color.rgb())
        return;
    m_color = colour;
    repaint();
    emit ColorChange(m_color);
}

void SmartColorWell::pickColor()
{
    const auto chosen = Interaction::instance().pickColor(m_color, QStringLiteral("Pick a color:"));
    if (!chosen)
        return;
    m_color = *chosen;
    repaint();
    emit ColorChange(m_color);
}

void SmartColorWell::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton face;
    face.initFrom(this);
    p.drawControl(QStyle::CE_PushButtonBevel, face);
    const int margin = height() >= 20 ? 5 : 2;
    p.fillRect(rect().adjusted(margin, margin, -margin, -margin), m_color);
}

void SmartColorWell::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        FailureGuard::run([this] { pickColor(); });
}
