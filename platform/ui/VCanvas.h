#pragma once

#include <QImage>
#include <QWidget>

// A canvas: draws its backdrop picture (scaled to nothing: pixel for pixel at
// the top left), then lets the owner paint through the Paint signal.
class VCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit VCanvas(QWidget *parent = nullptr);

    const QImage &backdrop() const { return m_backdrop; }
    void setBackdrop(const QImage &picture);

signals:
    // Runs (inside the failure guard when connected through Handlers) after
    // the backdrop is drawn.
    void Paint(QPainter &g);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QImage m_backdrop;
};
