// The Sandrill manual's account of the main window's plot and run buttons
// follows the program: the buttons it says a hand-over shows are those
// Continue shows, and it names the other moments a button comes and goes.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <string>

namespace {

QString read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString source(const char *path) { return read(QStringLiteral(VARNEX_SOURCE_DIR "/") + QLatin1String(path)); }

// The captions of the buttons named by the first group of `pattern` in `text`.
QSet<QString> captionsOf(const QString &text, const QString &pattern, const QHash<QString, QString> &captions)
{
    QSet<QString> found;
    for (const QRegularExpressionMatch &m : QRegularExpression(pattern).globalMatch(text))
        if (captions.contains(m.captured(1)))
            found << captions.value(m.captured(1));
    return found;
}

QSet<QString> boldNames(const QString &text)
{
    QSet<QString> names;
    for (const QRegularExpressionMatch &m : QRegularExpression(QStringLiteral("\\*\\*([^*]+)\\*\\*")).globalMatch(text))
        names << m.captured(1);
    return names;
}

// The names in order, for a message.
std::string listed(const QSet<QString> &names)
{
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted.join(QStringLiteral(", ")).toStdString();
}

} // namespace

TEST(MainWindowChapter, SaysWhenEachButtonOfTheAnalysisShows)
{
    // The main window's buttons and their captions, as its form makes them.
    QHash<QString, QString> captions;
    const QString form = source("sandrill/ui/app/VXLogAnalysis.cpp");
    for (const QRegularExpressionMatch &m :
         QRegularExpression(QStringLiteral("kit\\.button\\(\\s*\\w+,\\s*\"(\\w+)\",\\s*QStringLiteral\\(\"([^\"]+)\"\\)"))
             .globalMatch(form))
        captions.insert(m.captured(1), m.captured(2));
    ASSERT_EQ(captions.value(QStringLiteral("PlotPreJRWButton")), QStringLiteral("Pre-JRW Plots"));

    const QString shown = QStringLiteral("(?:main|mainWindow\\(\\))->(\\w+)->setVisible\\(true\\)");
    const QSet<QString> byContinue = captionsOf(source("sandrill/ui/import/ImportHandOver.cpp"), shown, captions);
    ASSERT_FALSE(byContinue.isEmpty());
    // Shown later by the main window's own handlers (a run, a pre-analysis).
    QSet<QString> later =
        captionsOf(source("sandrill/ui/mainwindow/VXLogAnalysisHandlers.cpp"),
                   QStringLiteral("\\b(\\w+Button)->setVisible\\(true\\)"), captions);
    later.subtract(byContinue);
    ASSERT_FALSE(later.isEmpty());
    // Hidden again by a model load or save.
    QSet<QString> hiddenByModels;
    QDirIterator models(QStringLiteral(VARNEX_SOURCE_DIR "/sandrill/ui/models"), {QStringLiteral("*.cpp")});
    while (models.hasNext())
        hiddenByModels += captionsOf(read(models.next()), QStringLiteral("->(\\w+)->setVisible\\(false\\)"), captions);
    ASSERT_FALSE(hiddenByModels.isEmpty());

    const QString manual = read(QStringLiteral(VARNEX_MANUAL_SOURCES "/Sandrill.md"));
    const qsizetype at = manual.indexOf(QStringLiteral("After a log has been handed over, "));
    ASSERT_GE(at, 0);
    const QString paragraph = manual.mid(at, manual.indexOf(QLatin1Char('\n'), at) - at);
    // The hand-over's own clause names exactly what Continue shows.
    const qsizetype clauseEnd = paragraph.indexOf(QRegularExpression(QStringLiteral("[;.]")));
    const QString clause = paragraph.left(clauseEnd);
    EXPECT_EQ(listed(boldNames(clause)), listed(byContinue)) << clause.toStdString();
    // The rest of the paragraph says when the others come and what hides them.
    const QSet<QString> rest = boldNames(paragraph.mid(clauseEnd));
    for (const QString &caption : later)
        EXPECT_TRUE(rest.contains(caption)) << caption.toStdString() << " is not said to show later";
    for (const QString &caption : hiddenByModels)
        EXPECT_TRUE(paragraph.contains(QStringLiteral("hides **%1**").arg(caption)))
            << caption.toStdString() << " is not said to be hidden by a model load or save";
}
