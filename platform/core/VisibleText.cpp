#include "platform/core/VisibleText.h"

#include <QChar>

#include <algorithm>

namespace {

bool showsItself(char32_t c)
{
    if (c == U' ')
        return true;
    if (c == U'\\' || c == U'"' || !QChar::isPrint(c))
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
    const bool wide = c > 0xFFFF;
    out += wide ? QLatin1String("\\U") : QLatin1String("\\u");
    out += QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(wide ? 8 : 4, QLatin1Char('0'));
}

} // namespace

QString VisibleText::quoted(QStringView text, qsizetype maxChars, bool more)
{
    QString out;
    out.reserve(std::min(text.size(), maxChars) + 8);
    out += QLatin1Char('"');
    qsizetype shown = 0;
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
        if (showsItself(c))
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
