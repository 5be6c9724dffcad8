#pragma once

#include "platform/ui/VListBox.h"

#include <QColor>
#include <QImage>
#include <QPalette>

#include <algorithm>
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
