#pragma once

#include <QColor>
#include <QWidget>

// A colour swatch: a click opens the colour picker; a chosen colour, or one
// set from code that differs from the shown one, raises ColorChange.
class SmartColorWell : public QWidget
{
    Q_OBJECT

public:
    explicit SmartColorWell(QWidget *parent = nullptr);

    QColor getColor() const { return m_color; }
    // Stores, repaints and raises ColorChange when the colour differs.
    void setColor(const QColor &colour);
    // Runs the colour picker; a confirmed colour is stored and raises
    // ColorChange, also when it is the same colour.
    void pickColor();

signals:
    void ColorChange(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QColor m_color = Qt::black;
};
