/*
 * A clickable swatch holding a 24-bit RGB value. A click opens the picker through Interaction, a
 * drag from the inner box starts a text drag of its #RRGGBB form, and dropped text is parsed as
 * hex. setColor, the picker and drops all emit ColorChange. open() finishes setup when the widget
 * first shows, is pressed or paints, so Margin can follow its height at that point. Painting
 * builds the whole look in an offscreen image, so dimming can fade it by alpha.
 */
#include "platform/ui/SmartColorWell.h"

#include "platform/core/FailureGuard.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Interaction.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Unpacks 0xRRGGBB: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
QColor rgb(std::uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }
QColor grey(double v) { return QColor::fromHsvF(0, 0, std::clamp(v, 0.0, 1.0)); }
QColor darker(const QColor &c, double by)
{
    // hsvHueF is -1 for achromatic colours; clamping it to 0 keeps greys valid while the value
    // drops, floored at 0.
    return QColor::fromHsvF(std::max(0.0f, c.hsvHueF()), c.hsvSaturationF(), std::max(0.0, c.valueF() - by));
}

} // namespace

SmartColorWell::SmartColorWell(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void SmartColorWell::open()
{
    if (m_opened)
        return;
    m_opened = true;
    // A zero Margin is chosen from the height (2 below 20 pixels, else 5); a negative one is then
    // clamped to 0.
    if (Margin == 0)
        Margin = height() < 20 ? 2 : 5;
    Margin = std::max<std::int64_t>(0, Margin);
    PickerPromptText = QStringLiteral("Pick a color:");
}

void SmartColorWell::showEvent(QShowEvent *e)
{
    open();
    QWidget::showEvent(e);
}

void SmartColorWell::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::ActivationChange)
        update();
    QWidget::changeEvent(e);
}

void SmartColorWell::setColor(std::uint32_t colour)
{
    // Only the low 24 bits count, so 0x12336699 is stored as 0x336699 and compares equal to it.
    colour &= 0xFFFFFF;
    if (colour == m_color)
        return;
    m_color = colour;
    // The cache is reset to a text parseColorText rejects, so a following setColorFromHexString is
    // not skipped as a repeat.
    m_lastColorAsHexString = QStringLiteral("?");
    repaint();
    emit ColorChange(m_color);
}

QString SmartColorWell::colorText(std::uint32_t c)
{
    // Zero-padded to six upper-case hex digits: 0xA0B gives #000A0B.
    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

QString SmartColorWell::getColorAsHexString() const { return colorText(m_color); }

bool SmartColorWell::parseColorText(const QString &text, std::uint32_t &colour)
{
    QString s = text.trimmed();
    // Only the first '#' is removed, wherever it sits, so " #ff0000 " and "ff#0000" both parse.
    const int hash = s.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        s.remove(hash, 1);
    // At most 16 hex digits fit 64 bits, so toULongLong cannot overflow; only the low 24 bits are
    // then kept, so "1FF0000" yields 0xFF0000.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{1,16}$"));
    if (!hex.match(s).hasMatch())
        return false;
    bool ok = false;
    const qulonglong n = s.toULongLong(&ok, 16);
    if (!ok)
        return false;
    colour = static_cast<std::uint32_t>(n & 0xFFFFFF);
    return true;
}

void SmartColorWell::setColorFromHexString(const QString &text)
{
    // Text equal to the last accepted text is ignored; setColor and the picker reset that cache,
    // so the same text sent after them applies again.
    if (text == m_lastColorAsHexString)
        return;
    std::uint32_t c = 0;
    if (!parseColorText(text, c))
        return; // not a colour: ignored
    m_lastColorAsHexString = text;
    if (c == m_color)
        return;
    m_color = c;
    repaint();
    emit ColorChange(m_color);
}

void SmartColorWell::pickColor()
{
    // The flag makes isDimmed false during the modal pick, so the well draws undimmed while its
    // window is inactive.
    m_pickingColor = true;
    repaint();
    std::optional<QColor> picked;
    {
        FailureGuard::Barrier barrier;
        picked = Interaction::instance().pickColor(rgb(m_color), PickerPromptText);
    }
    m_pickingColor = false;
    if (picked) {
        m_color = (static_cast<std::uint32_t>(picked->red()) << 16) | (static_cast<std::uint32_t>(picked->green()) << 8)
                  | static_cast<std::uint32_t>(picked->blue());
        m_lastColorAsHexString = QStringLiteral("?");
        emit ColorChange(m_color);
    }
    repaint();
}

bool SmartColorWell::withinColorBox(int x, int y) const
{
    const std::int64_t M = Margin;
    // Bounds are inclusive: with Margin 5 on a 40-pixel-wide well, x from 5 to 35 is inside.
    return M <= x && x <= width() - M && M <= y && y <= height() - M;
}

bool SmartColorWell::withinControl(int x, int y) const { return x >= 0 && x < width() && y >= 0 && y < height(); }

bool SmartColorWell::isDimmed() const
{
    if (m_pickingColor)
        return false;
    const QWidget *p = parentWidget();
    // Dimmed when disabled, when its window is inactive, or when a non-window parent is disabled.
    return !isEnabled() || !isActiveWindow() || (p && !p->isWindow() && !p->isEnabled());
}

void SmartColorWell::mousePressEvent(QMouseEvent *e)
{
    open();
    const int x = qRound(e->position().x()), y = qRound(e->position().y());
    m_mouseDownX = x;
    m_mouseDownY = y;
    m_draggedColorBox = false;
    m_mouseDownAndWithin = true;
    repaint();
    const Qt::KeyboardModifiers mods = e->modifiers();
    // A press can start a drag only inside the colour box, and only when drags are enabled or
    // Control or Alt is held; otherwise moves just track whether the pointer is inside.
    m_mouseDownWithinColorBox = withinColorBox(x, y)
                                && (EnableColorDrag || (mods & Qt::ControlModifier) || (mods & Qt::AltModifier));
    e->accept();
}

void SmartColorWell::mouseMoveEvent(QMouseEvent *e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    const int x = qRound(e->position().x()), y = qRound(e->position().y());
    if (m_mouseDownWithinColorBox) {
        // A drag begins once the pointer moves more than 3 pixels on either axis;
        // m_draggedColorBox starts it once per press and later keeps the release from opening the
        // picker.
        if ((std::abs(x - m_mouseDownX) > 3 || std::abs(y - m_mouseDownY) > 3) && !m_draggedColorBox) {
            m_mouseDownAndWithin = false;
            repaint();
            m_draggedColorBox = true;
            FailureGuard::Barrier barrier;
            Interaction::instance().startDrag(this, getColorAsHexString());
        }
        return;
    }
    const bool inside = withinControl(x, y);
    if (inside != m_mouseDownAndWithin) {
        m_mouseDownAndWithin = inside;
        repaint();
    }
}

void SmartColorWell::mouseReleaseEvent(QMouseEvent *e)
{
    const int x = qRound(e->position().x()), y = qRound(e->position().y());
    repaint();
    m_mouseDownAndWithin = false;
    update();
    if (!m_draggedColorBox && withinControl(x, y))
        FailureGuard::run([this] { pickColor(); });
}

void SmartColorWell::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasText())
        e->acceptProposedAction();
}

void SmartColorWell::dropEvent(QDropEvent *e)
{
    if (!e->mimeData()->hasText())
        return;
    Event_DropObject(e->mimeData());
    e->acceptProposedAction();
}

void SmartColorWell::Event_DropObject(const QMimeData *item)
{
    if (!item || !item->hasText())
        return;
    const QString text = item->text();
    // Uses the same parse as setColorFromHexString, so non-hex text is ignored.
    FailureGuard::run([this, text] { setColorFromHexString(text); });
}

void SmartColorWell::paintEvent(QPaintEvent *)
{
    open();
    QPainter g(this);
    draw(g);
}

void SmartColorWell::draw(QPainter &g)
{
    const int W = width(), H = height();
    const double w = W, h = H, M = static_cast<double>(Margin);
    const bool pressed = m_mouseDownAndWithin;
    // When pressed, every light-look grey drops by 0.44 and the colour box darkens by the same
    // amount.
    const double d = pressed ? 0.44 : 0.0;
    QImage picture(std::max(1, W), std::max(1, H), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        auto outline = [&](const QColor &c, QRectF r) {
            p.setPen(c);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1));
        };
        const bool dark = Appearance::isDark();
        if (dark) {
            p.fillRect(QRectF(0, 0, w, h), pressed ? Appearance::highlightColor() : Appearance::windowFillColor());
            outline(palette().color(QPalette::Mid), QRectF(0, 0, w, h));
        } else {
            // Five overlapping bands, each 0.4 of the height and starting 0.2 apart, form a
            // gradient from 0.87 grey at the top to white at the bottom.
            p.fillRect(QRectF(0, 0, w, 0.4 * h), grey(0.87 - d));
            p.fillRect(QRectF(0, 0.2 * h, w, 0.4 * h), grey(0.90 - d));
            p.fillRect(QRectF(0, 0.4 * h, w, 0.4 * h), grey(0.93 - d));
            p.fillRect(QRectF(0, 0.6 * h, w, 0.4 * h), grey(0.96 - d));
            p.fillRect(QRectF(0, 0.8 * h, w, 0.4 * h), grey(1.00 - d));
            outline(grey(0.5 - d / 2), QRectF(0, 0, w, h));
            outline(grey(0.85 - d), QRectF(1, 1, w - 2, h - 2));
            p.setPen(grey(0.99 - d));
            p.drawLine(QPointF(1, 1), QPointF(w - 2, 1));
            p.setPen(grey(0.93 - d));
            p.drawLine(QPointF(2, 2), QPointF(w - 3, 2));
            p.setPen(grey(0.95 - d));
            p.drawLine(QPointF(2, h - 2), QPointF(w - 3, h - 2));
        }
        QColor c = rgb(m_color);
        if (pressed && !dark)
            c = darker(c, 0.44);
        p.fillRect(QRectF(M, M, w - 2 * M, h - 2 * M), c);
        const QColor c1 = darker(c, 0.1);
        outline(c1, QRectF(M + 1, M + 1, w - 2 * M - 2, h - 2 * M - 1));
        outline(darker(c1, 0.1), QRectF(M, M, w - 2 * M, h - 2 * M));
        if (isDimmed()) {
            // About half transparent, the colour box opaque unless it dims too.
            QImage box = picture.copy(QRectF(M, M, w - 2 * M, h - 2 * M).toRect());
            // DestinationIn with alpha 128 scales every pixel's alpha by about half and keeps its
            // colour.
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.fillRect(picture.rect(), QColor(0, 0, 0, 128));
            if (isActiveWindow() && !AlsoDimColor) {
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                p.drawImage(QPointF(M, M), box);
            }
        }
    }
    g.drawImage(0, 0, picture);
}
