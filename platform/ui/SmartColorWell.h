#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

class QMimeData;

// A colour well: a small button-like face with a colour box. A click opens
// the colour picker (through Interaction); the colour drags out of the box as
// the text "#RRGGBB" (with the Control or Alt key held, or always when
// EnableColorDrag is set) and a dropped colour text sets it. Follows the
// light/dark appearance, shows a pressed look while the button is held
// inside, and dims while it or its parent is disabled or its window inactive.
//
// Colours are 24-bit RGB values 0xRRGGBB. ColorChange runs on a change from
// setColor or a dropped text, and on every confirmed pick.
class SmartColorWell : public QWidget
{
    Q_OBJECT

public:
    explicit SmartColorWell(QWidget *parent = nullptr);

    // Form properties.
    std::int64_t Margin = 0;      // inset of the colour box; 0 = by height when opened
    bool AlsoDimColor = false;    // the colour box dims with the face
    bool EnableColorDrag = false; // dragging needs no modifier key
    QString PickerPromptText;

    void setColor(std::uint32_t colour);
    std::uint32_t getColor() const { return m_color; }
    void pickColor();
    QString getColorAsHexString() const;
    void setColorFromHexString(const QString &text);

    // Reads "#RRGGBB" (the "#" optional, 1 to 16 hex digits) masked to 24
    // bits; false for a text that is not a colour.
    static bool parseColorText(const QString &text, std::uint32_t &colour);
    static QString colorText(std::uint32_t colour);

    // A dropped item: its text, when it carries one, sets the colour.
    void Event_DropObject(const QMimeData *item);

    bool withinColorBox(int x, int y) const;
    bool withinControl(int x, int y) const;
    bool pressedLook() const { return m_mouseDownAndWithin; }
    bool isDimmed() const;

signals:
    void ColorChange(std::uint32_t colour);

protected:
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void open();
    void draw(QPainter &g);

    std::uint32_t m_color = 0;
    bool m_opened = false;
    bool m_mouseDownAndWithin = false;
    int m_mouseDownX = 0, m_mouseDownY = 0;
    bool m_mouseDownWithinColorBox = false;
    bool m_draggedColorBox = false;
    bool m_pickingColor = false;
    QString m_lastColorAsHexString;
};
