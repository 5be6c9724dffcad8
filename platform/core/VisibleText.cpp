#include "platform/core/VisibleText.h"

#include <QChar>

#include <algorithm>

namespace {

// Characters that print as nothing although their category would say they
// show: the code points a renderer must ignore (Unicode's default-ignorable
// ones: fillers, joiners, variation selectors, tags), and the characters
// designed as blanks that that list leaves out, a placeholder whose glyph is
// empty: the blank braille pattern, the Khitan small script filler and the
// musical null notehead.
bool printsNothing(char32_t c)
{
    static constexpr struct
    {
        char32_t first, last;
    } ranges[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},
        {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},
        {0x2060, 0x206F},   {0x2800, 0x2800},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
        {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8},   {0x16FE4, 0x16FE4},
        {0x1BCA0, 0x1BCA3}, {0x1D159, 0x1D159}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    for (const auto &r : ranges) {
        if (c < r.first)
            return false;
        if (c <= r.last)
            return true;
    }
    return false;
}

bool showsItself(char32_t c)
{
    if (c == U' ')
        return true;
    if (c == U'\\' || c == U'"' || !QChar::isPrint(c) || printsNothing(c))
        return false; // control, format, unassigned, surrogate, private use
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

bool isMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

void appendEscape(QString &out, char32_t c)
{
    switch (c) {
    case U'\n': out += QLatin1String("\\n"); return;
    case U'\r': out += QLatin1String("\\r"); return;
    case U'\t': out += QLatin1String("\\t"); return;
    case U'\v': out += QLatin1String("\\v"); return;
    case U'\f': out += QLatin1String("\\f"); return;
    case U'\\': out += QLatin1String("\\\\"); return;
    case U'"': out += QLatin1String("\\\""); return;
    default: break;
    }
    // Braces end the escape, so digits after it do not read as part of it.
    out += QLatin1String("\\u{");
    out += QString::number(static_cast<uint>(c), 16).toUpper();
    out += QLatin1Char('}');
}

} // namespace

QString VisibleText::quoted(QStringView text, qsizetype maxChars, bool more)
{
    QString out;
    out.reserve(std::min(text.size(), maxChars) + 8);
    out += QLatin1Char('"');
    qsizetype shown = 0;
    // A combining mark sits on the character before it: with none of the
    // text's own before it, it would sit on the opening quote or an escape.
    bool base = false;
    for (qsizetype i = 0; i < text.size(); ++shown) {
        if (shown == maxChars) {
            more = true;
            break;
        }
        // One character: a surrogate pair, or a single unit (a half of a
        // pair alone does not print, so it is escaped as itself).
        const QChar u = text.at(i);
        qsizetype units = 1;
        char32_t c = u.unicode();
        if (u.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(u, text.at(i + 1));
            units = 2;
        }
        base = showsItself(c) && (base || !isMark(c));
        if (base)
            out += text.mid(i, units);
        else
            appendEscape(out, c);
        i += units;
    }
    if (more)
        out += QLatin1String("...");
    out += QLatin1Char('"');
    return out;
}
