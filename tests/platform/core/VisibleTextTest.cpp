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
        {QString(QChar(0x00A0)) + QStringLiteral(" 2210"), R"("\u00A0 2210")"}, // no-break space
        {QString(QChar(0x0085)) + QStringLiteral("2210"), R"("\u00852210")"},   // next line
        {QString(QChar(0x0000)) + QStringLiteral("1"), R"("\u00001")"},
        {QString(QChar(0x001B)) + QStringLiteral("1"), R"("\u001B1")"},
        {QString(QChar(0x200B)) + QStringLiteral("1"), R"("\u200B1")"}, // zero-width space
        {QString(QChar(0xFEFF)) + QStringLiteral("1"), R"("\uFEFF1")"}, // byte-order mark
        {QString(QChar(0x2028)) + QStringLiteral("1"), R"("\u20281")"}, // line separator
        {QString(QChar(0x3000)) + QStringLiteral("1"), R"("\u30001")"}, // ideographic space
        {QString(QChar(0xD800)) + QStringLiteral("1"), R"("\uD8001")"}, // half a pair
        {QString(QChar(0xDC00)) + QStringLiteral("1"), R"("\uDC001")"}, // the other half alone
        {QStringLiteral("1") + QChar(0xD83D), R"("1\uD83D")"},             // a pair cut at the end
        {QString::fromUcs4(U"\U000F0000x"), R"("\U000F0000x")"},         // private use, beyond the plane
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
