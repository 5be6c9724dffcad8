#include "platform/core/VisibleText.h"

#include <gtest/gtest.h>

TEST(VisibleText, EveryCharacterThatDoesNotShowItselfIsEscaped)
{
    const struct
    {
        QString text;
        const char *quoted;
    } cases[] = {
        {QStringLiteral("2210"), R"("2210")"},
        {QStringLiteral(" 2210 psi"), R"(" 2210 psi")"}, // the plain blank shows
        {QStringLiteral("\v2210"), R"("\v2210")"},
        {QStringLiteral("\f2210"), R"("\f2210")"},
        {QStringLiteral("\t2210"), R"("\t2210")"},
        {QStringLiteral("22\n10\r\n"), R"("22\n10\r\n")"},
        {QString(QChar(0x00A0)) + QStringLiteral(" 2210"), R"("\u{A0} 2210")"}, // no-break space
        {QString(QChar(0x0085)) + QStringLiteral("2210"), R"("\u{85}2210")"},   // next line
        {QString(QChar(0x0000)) + QStringLiteral("1"), R"("\u{0}1")"},
        {QString(QChar(0x001B)) + QStringLiteral("1"), R"("\u{1B}1")"},
        {QString(QChar(0x200B)) + QStringLiteral("1"), R"("\u{200B}1")"}, // zero-width space
        {QString(QChar(0xFEFF)) + QStringLiteral("1"), R"("\u{FEFF}1")"}, // byte-order mark
        {QString(QChar(0x2028)) + QStringLiteral("1"), R"("\u{2028}1")"}, // line separator
        {QString(QChar(0x3000)) + QStringLiteral("1"), R"("\u{3000}1")"}, // ideographic space
        {QString(QChar(0xD800)) + QStringLiteral("1"), R"("\u{D800}1")"}, // half a pair
        {QString(QChar(0xDC00)) + QStringLiteral("1"), R"("\u{DC00}1")"}, // the other half alone
        {QStringLiteral("1") + QChar(0xD83D), R"("1\u{D83D}")"},             // a pair cut at the end
        {QString::fromUcs4(U"\U000F0000x"), R"("\u{F0000}x")"},         // private use, beyond the plane
        // Characters whose category says they print but which show no ink:
        // fillers, a joiner, variation selectors, tags, the blank braille cell.
        {QString(QChar(0x3164)) + QStringLiteral("5"), R"("\u{3164}5")"},
        {QString(QChar(0x115F)) + QStringLiteral("5"), R"("\u{115F}5")"},
        {QString(QChar(0x1160)) + QStringLiteral("5"), R"("\u{1160}5")"},
        {QString(QChar(0xFFA0)) + QStringLiteral("5"), R"("\u{FFA0}5")"},
        {QString(QChar(0x2800)) + QStringLiteral("5"), R"("\u{2800}5")"},
        {QString(QChar(0x034F)) + QStringLiteral("5"), R"("\u{34F}5")"},
        {QString(QChar(0xFE00)) + QStringLiteral("5"), R"("\u{FE00}5")"},
        {QString(QChar(0xFE0F)) + QStringLiteral("5"), R"("\u{FE0F}5")"},
        {QString(QChar(0x180E)) + QStringLiteral("5"), R"("\u{180E}5")"},
        {QString(QChar(0x17B4)) + QStringLiteral("5"), R"("\u{17B4}5")"},
        {QString::fromUcs4(U"\U000E01005"), R"("\u{E0100}5")"},
        {QString::fromUcs4(U"\U000E01EF5"), R"("\u{E01EF}5")"},
        {QString::fromUcs4(U"\U000E00415"), R"("\u{E0041}5")"}, // a tag letter
        {QString::fromUcs4(U"\U0001D1735"), R"("\u{1D173}5")"},
        // Blanks by design that Unicode does not list as ignorable: a filler
        // that is a mark, a placeholder that is a symbol.
        {QString::fromUcs4(U"\U00016FE45"), R"("\u{16FE4}5")"},
        {QString::fromUcs4(U"\U0001D1595"), R"("\u{1D159}5")"},
        // A combining mark with none of the text's characters to sit on would
        // land on the quote or on an escape; on a character of the text it stays.
        {QString(QChar(0x0301)) + QStringLiteral("5"), R"("\u{301}5")"},
        {QString(QChar(0x20DD)) + QStringLiteral("5"), R"("\u{20DD}5")"},       // an enclosing mark
        {QString(QChar(0x0903)) + QStringLiteral("5"), R"("\u{903}5")"},        // a spacing one
        {QStringLiteral("\v") + QChar(0x0301) + QChar(0x0302), R"("\v\u{301}\u{302}")"},
        {QStringLiteral("\"") + QChar(0x0301), R"("\"\u{301}")"},
        {QStringLiteral("e") + QChar(0x0301) + QChar(0x0302), "\"e\u0301\u0302\""},
        {QStringLiteral(" ") + QChar(0x0301), "\" \u0301\""}, // shown alone on a blank, as usual
        // Their neighbours that do show stay as they are.
        {QString(QChar(0x3163)) + QString(QChar(0x2801)) + QString(QChar(0xFE10)),
         "\"" "\u3163\u2801\uFE10" "\""},
        // Quote and backslash of the text itself, so the quote reads one way.
        {QStringLiteral(R"(a"b\v)"), R"("a\"b\\v")"},
        // Characters that show themselves stay, also beyond ASCII.
        {QStringLiteral("5,8°C µs/ft ñ"), "\"5,8°C µs/ft ñ\""},
        {QString::fromUcs4(U"\U0001F600"), "\"\U0001F600\""},
        {QString(), R"("")"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VisibleText::quoted(c.text).toStdString(), std::string(c.quoted)) << c.quoted;
}

TEST(VisibleText, LongTextsAreCutByCharactersNotByEscapes)
{
    const QString forty(40, QLatin1Char('9'));
    EXPECT_EQ(VisibleText::quoted(forty), QLatin1Char('"') + forty + QLatin1Char('"'));
    EXPECT_EQ(VisibleText::quoted(forty + QLatin1Char('x')), QLatin1Char('"') + forty + QStringLiteral("...\""));
    // A text already cut by its caller says so.
    EXPECT_EQ(VisibleText::quoted(QStringLiteral("12"), 40, true), QStringLiteral("\"12...\""));
    // An escape counts as the one character it stands for; a pair as one.
    EXPECT_EQ(VisibleText::quoted(QString(3, QLatin1Char('\v')) + QStringLiteral("12"), 4),
              QStringLiteral(R"("\v\v\v1...")"));
    EXPECT_EQ(VisibleText::quoted(QString::fromUcs4(U"\U0001F600\U0001F600x"), 2),
              QStringLiteral("\"") + QString::fromUcs4(U"\U0001F600\U0001F600") + QStringLiteral("...\""));
}
