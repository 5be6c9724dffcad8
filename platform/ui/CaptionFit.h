#pragma once

#include <QFont>
#include <QString>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QTableWidget;

// Fonts made just small enough for a text to fit a control at its designed
// size. The forms were laid out for a narrow system font; where the font of
// this machine is wider, the size steps down (never up) until the text fits,
// so the control keeps its designed place and size and shows all of its text.
class CaptionFit
{
public:
    // The label's own caption.
    static void label(QLabel *label);
    // A push button's caption, starting again from `font` (a button whose
    // caption changes may need less room than its last one).
    static void button(QAbstractButton *button, const QFont &font);
    // A field that must show texts as wide as `sample` (e.g. "0000.0000").
    static void field(QLineEdit *field, const QString &sample);
    // A table cell's text in its column's present width; only the cell's own
    // size changes, its face follows the table.
    static void cell(QTableWidget *table, int row, int col);

    // Largest pixel size from `pixelSize` down to `smallest` at which `text`
    // in the given font is at most `width` wide (the smallest when none is).
    static int fittingPixelSize(const QFont &font, const QString &text, int width, int smallest = 7);
};
