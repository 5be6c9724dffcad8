#include "platform/ui/VCanvas.h"

#include <QPainter>

VCanvas::VCanvas(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void VCanvas::setBackdrop(const QImage &picture)
{
    m_backdrop = picture;
    update();
}

void VCanvas::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    if (!m_backdrop.isNull()) {
        // The backdrop is drawn pixel for pixel, whatever the screen's scale.
        QImage shown = m_backdrop;
        shown.setDevicePixelRatio(devicePixelRatioF());
        g.drawImage(QPoint(0, 0), shown);
    }
    emit Paint(g);
}
