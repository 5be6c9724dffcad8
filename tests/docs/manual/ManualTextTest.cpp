// What both manuals share: a list of the symbols their formulas use, one
// spelling of the permeability unit, and what the programs need.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

namespace {

QString manual(const char *name)
{
    QFile f(QStringLiteral(VARNEX_MANUAL_SOURCES "/%1.md").arg(QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The rows of the table under a section heading.
QString section(const QString &text, const QString &heading)
{
    const qsizetype at = text.indexOf(QStringLiteral("\n## ") + heading + QLatin1Char('\n'));
    if (at < 0)
        return {};
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("\n#{1,2} ")), at + 4);
    return text.mid(at, end < 0 ? -1 : end - at);
}

} // namespace

TEST(ManualText, BothListTheirSymbolsSpellMillidarcyAlikeAndSayWhatTheProgramsNeed)
{
    const struct
    {
        const char *name;
        QStringList symbols;
    } manuals[] = {
        {"Sandrill",
         {QStringLiteral("*φ*"), QStringLiteral("*a*, *m*, *n*"), QStringLiteral("*R*<sub>w</sub>"),
          QStringLiteral("*R*<sub>t</sub>"), QStringLiteral("*V*<sub>sh</sub>"), QStringLiteral("*S*<sub>w</sub>"),
          QStringLiteral("*k*"), QStringLiteral("TOC | total organic carbon | weight percent")}},
        {"Corvinth",
         {QStringLiteral("*k*"), QStringLiteral("*φ*"), QStringLiteral("*μ*"), QStringLiteral("*c*<sub>t</sub>"),
          QStringLiteral("*r*"), QStringLiteral("*t*")}},
    };
    for (const auto &m : manuals) {
        SCOPED_TRACE(m.name);
        const QString text = manual(m.name);
        ASSERT_FALSE(text.isEmpty());
        const QString symbols = section(text, QStringLiteral("Symbols"));
        ASSERT_FALSE(symbols.isEmpty()) << "no list of symbols";
        for (const QString &symbol : m.symbols)
            EXPECT_TRUE(symbols.contains(QStringLiteral("| ") + symbol)) << symbol.toStdString();
        EXPECT_TRUE(symbols.contains(QStringLiteral("| mD (millidarcy) |")));
        // Permeability is in mD throughout, never md.
        static const QRegularExpression md(QStringLiteral("\\bmd\\b"));
        EXPECT_FALSE(text.contains(md)) << text.mid(text.indexOf(md) - 60, 120).toStdString();

        const QString needs = section(text, QStringLiteral("What %1 needs").arg(QLatin1String(m.name)));
        EXPECT_TRUE(needs.contains(QStringLiteral("Debian 12")));
        EXPECT_TRUE(needs.contains(QStringLiteral("PDF")));
    }
}

// Corvinth's list of what it refuses names the negative delay it refuses, the
// one typed, and says what becomes of one read from a workspace, which is
// not refused.
TEST(ManualText, CorvinthSaysWhichNegativeDelayItRefusesAndWhichItReads)
{
    const QString refuses = section(manual("Corvinth"), QStringLiteral("What Corvinth refuses")).simplified();
    ASSERT_FALSE(refuses.isEmpty());
    static const QRegularExpression delay(QStringLiteral("negative (pair )?delay[^,.:;]*"));
    QStringList named;
    for (auto it = delay.globalMatch(refuses); it.hasNext();)
        named << it.next().captured(0);
    EXPECT_EQ(named, QStringList({QStringLiteral("negative delay typed into Time to Interference (days)"),
                                  QStringLiteral("negative pair delay read from a workspace file is not refused")}));
    EXPECT_TRUE(refuses.contains(QStringLiteral("it loads without a message as no delay, and choosing that pair "
                                                "shows 0")));
}
