/*
 * Builds a fixed-size window filled by one translucent canvas. setPicture later resizes both the
 * window and the canvas to each picture and repaints at once, so the 1300x784 design holds only
 * until the first picture.
 */
#include "platform/ui/PictureWindow.h"

#include "platform/ui/VCanvas.h"

PictureWindow::PictureWindow(QWidget *parent) : VWindow(parent)
{
    setWindowTitle(QStringLiteral("Varnex Graph"));
    setHasCloseBox(true);
    setDesignSize(1300, 784);
    setResizable(false);
    DUT_out = new VCanvas(this);
    DUT_out->setGeometry(0, 0, 1300, 784);
    DUT_out->setAttribute(Qt::WA_TranslucentBackground);
}

void PictureWindow::setPicture(const QImage &picture)
{
    setFixedSize(picture.width(), picture.height());
    DUT_out->resize(picture.width(), picture.height());
    DUT_out->setBackdrop(picture);
    DUT_out->repaint();
}
