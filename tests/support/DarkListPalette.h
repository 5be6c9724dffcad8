#pragma once

#include "platform/ui/VListBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

// A dark variant of the palette, as a dark desktop theme gives it.
inline QPalette darkPaletteOf(QPalette palette)
{
    for (auto [role, colour] : {std::pair{QPalette::Window, QColor(0x35, 0x35, 0x35)},
                                std::pair{QPalette::WindowText, QColor(Qt::white)},
                                std::pair{QPalette::Base, QColor(0x2A, 0x2A, 0x2A)},
                                std::pair{QPalette::AlternateBase, QColor(0x30, 0x30, 0x30)},
                                std::pair{QPalette::Text, QColor(Qt::white)},
                                std::pair{QPalette::Button, QColor(0x35, 0x35, 0x35)},
                                std::pair{QPalette::ButtonText, QColor(Qt::white)}})
        palette.setColor(role, colour);
    return palette;
}

// The application in the dark palette for a scope; the light one comes back
// at its end, also when an assertion leaves the test early.
struct DarkApplicationPalette
{
    const QPalette light = QApplication::palette();
    DarkApplicationPalette() { QApplication::setPalette(darkPaletteOf(light)); }
    ~DarkApplicationPalette() { QApplication::setPalette(light); }
    DarkApplicationPalette(const DarkApplicationPalette &) = delete;
    DarkApplicationPalette &operator=(const DarkApplicationPalette &) = delete;
};

// The most any pixel of the cell in column 1 of the row (a check box cell)
// differs from the list's base colour: near 0 when the box cannot be seen.
inline int checkBoxContrast(VListBox *list, int row)
{
    const QImage shot = list->viewport()->grab().toImage();
    const QRect cell = list->visualRect(list->model()->index(row, 1)) & shot.rect();
    const int base = qGray(list->palette().color(QPalette::Base).rgb());
    int most = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            most = std::max(most, std::abs(qGray(shot.pixel(x, y)) - base));
    return most;
}

// Contrast ratio of two colours as accessibility guidelines define it: 1 for
// equal colours, 21 for black on white.
inline double contrastRatio(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of the rectangle have: the background a caption or
// a box is drawn on.
inline QRgb commonColour(const QImage &shot, QRect r)
{
    r &= shot.rect();
    QHash<QRgb, int> counts;
    QRgb best = 0;
    int most = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = shot.pixel(x, y) | 0xFF000000u;
            if (const int n = ++counts[c]; n > most) {
                most = n;
                best = c;
            }
        }
    return best;
}

// The highest contrast any pixel of the rectangle has against the background:
// that of a caption's strokes or a box's edge.
inline double mostContrast(const QImage &shot, QRect r, QRgb background)
{
    r &= shot.rect();
    double most = 1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            most = std::max(most, contrastRatio(shot.pixel(x, y), background));
    return most;
}

// Every enabled, visible caption, field and check box (or radio button) of the
// window whose text has less than 4.5:1 contrast against what it is drawn on,
// or whose box edge (a field's frame on the window, a check box's square, a
// radio button's circle) less than 3:1 against what is around it; one line
// per fault.
inline QStringList contrastFaults(QWidget *window)
{
    const QImage shot = window->grab().toImage();
    QStringList faults;
    const auto inWindow = [&](const QWidget *w, QRect r) { return QRect(w->mapTo(window, r.topLeft()), r.size()); };
    const auto check = [&](const QWidget *w, const char *what, double have, double need) {
        if (have < need)
            faults << QStringLiteral("%1 %2 (\"%3\"): %4:1")
                          .arg(w->objectName(), QLatin1String(what),
                               qobject_cast<const QLabel *>(w) ? qobject_cast<const QLabel *>(w)->text() : QString())
                          .arg(have, 0, 'f', 2);
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled() || w->width() < 4 || w->height() < 4)
            continue;
        const QRect all = inWindow(w, w->rect());
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (!l->text().trimmed().isEmpty() && l->pixmap().isNull())
                check(w, "caption", mostContrast(shot, all, commonColour(shot, all)), 4.5);
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            auto *b = static_cast<QAbstractButton *>(w);
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            const bool radio = qobject_cast<QRadioButton *>(w) != nullptr;
            const QRect box = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator
                                                               : QStyle::SE_CheckBoxIndicator, &opt, b);
            const QRect text = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents
                                                                : QStyle::SE_CheckBoxContents, &opt, b);
            const QRgb around = commonColour(shot, all);
            check(w, "box", mostContrast(shot, inWindow(w, box), around), 3.0);
            if (!b->text().trimmed().isEmpty())
                check(w, "caption", mostContrast(shot, inWindow(w, text), around), 4.5);
        } else if (auto *f = qobject_cast<QLineEdit *>(w)) {
            // A field's edge is held to 3:1 where it stands on the window's own
            // colour; a panel of a designed colour keeps its look in either
            // appearance.
            const QWidget *parent = w->parentWidget();
            const QRgb around = commonColour(shot, inWindow(parent, parent->rect()));
            if (QColor(around) == window->palette().color(QPalette::Window))
                check(w, "field edge", mostContrast(shot, all, around), 3.0);
            if (!f->text().trimmed().isEmpty())
                check(w, "field text", mostContrast(shot, all.adjusted(3, 3, -3, -3), commonColour(shot, all)), 4.5);
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            if (!c->currentText().trimmed().isEmpty())
                check(w, "popup text", mostContrast(shot, all.adjusted(3, 3, -3, -3), commonColour(shot, all)), 4.5);
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            if (!g->title().trimmed().isEmpty()) {
                QStyleOptionGroupBox opt;
                opt.initFrom(g);
                opt.text = g->title();
                opt.subControls = QStyle::SC_GroupBoxLabel;
                opt.textAlignment = g->alignment();
                const QRect label = inWindow(
                    w, g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g));
                check(w, "group caption", mostContrast(shot, label, commonColour(shot, label)), 4.5);
            }
        }
    }
    return faults;
}
