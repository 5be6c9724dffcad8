#pragma once

#include <QString>
#include <QStringView>

// A text from a file or a cell as a message quotes it: in double quotes, with
// every character that would not show itself written as an escape, so that a
// refused "\v2210" or "\u00A0 2210" does not look like the number it is not.
// Line breaks read \n and \r, tabs \t, other control characters, spaces
// other than the plain blank, format characters, every other character that
// prints nothing and a combining mark with no character of the text before it
// to sit on as \u{hex} ("\u{85}2210": the brace ends it); a backslash or a
// double quote of the text itself is escaped too, so the quote reads one way
// only.
class VisibleText
{
public:
    // How many characters of a text a message shows before "...".
    static constexpr qsizetype ShownChars = 40;

    // At most maxChars characters of the text, then "..." inside the quotes;
    // also when `more` says the text given is the start of a longer one.
    static QString quoted(QStringView text, qsizetype maxChars = ShownChars, bool more = false);
};
