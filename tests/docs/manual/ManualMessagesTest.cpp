// The messages each manual lists in its tables of messages are messages the
// program has: every piece of a listed message between its "..." (the parts
// the program fills in) is in the program's source text.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The program's source as one text, string literals that continue on the
// next line joined, escaped quotes as quotes.
QString sourceText(const QStringList &folders)
{
    QString all;
    for (const QString &folder : folders) {
        QDirIterator it(QStringLiteral(VARNEX_SOURCE_DIR "/") + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            all += read(it.next()) + QLatin1Char('\n');
    }
    static const QRegularExpression continued(QStringLiteral("\"\\s*\\n\\s*\""));
    all.replace(continued, QString());
    all.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return all;
}

// The first cells of the rows of every table headed "Message".
QStringList listedMessages(const QString &markdown)
{
    QStringList messages;
    bool inTable = false;
    for (const QString &line : markdown.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('|'))) {
            inTable = false;
            continue;
        }
        const QString first = line.section(QLatin1Char('|'), 1, 1).trimmed();
        if (first == QLatin1String("Message")) {
            inTable = true;
            continue;
        }
        if (inTable && !first.startsWith(QStringLiteral("---")))
            messages << first;
    }
    return messages;
}

// The parts of a listed message the program's text must hold: between the
// places it fills in ("..."), without the manual's remarks in brackets.
QStringList fixedParts(const QString &message)
{
    QStringList parts;
    for (const QString &alternative : message.split(QStringLiteral(" / "))) {
        static const QRegularExpression filled(QStringLiteral("\\.\\.\\.|…"));
        for (QString part : alternative.split(filled)) {
            // A remark has blanks in it; "(HBQWellNameData)" is part of the message.
            static const QRegularExpression remark(QStringLiteral("\\s*\\([^()]* [^()]*\\)"));
            part.remove(remark);
            part = part.section(QLatin1Char('('), 0, 0);
            if (part.contains(QLatin1Char(')')))
                part = part.section(QLatin1Char(')'), -1);
            part = part.simplified();
            static const QRegularExpression ends(QStringLiteral("^[\\s.:,;\"]+|[\\s:,;\"]+$"));
            part.remove(ends);
            if (part.size() >= 8)
                parts << part;
        }
    }
    return parts;
}

// A part as the program's source may write it: any word may be a place the
// program fills in (%1), and the text may go on in another literal after a
// value is added to it.
QRegularExpression asWritten(const QString &part)
{
    QStringList words;
    for (const QString &word : part.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString filledIn = QRegularExpression::escape(word);
        static const QRegularExpression core(QStringLiteral("[A-Za-z0-9_]+"));
        QString placeholder = word;
        placeholder.replace(core, QStringLiteral("\x01"));
        placeholder = QRegularExpression::escape(placeholder).replace(QStringLiteral("\x01"), QStringLiteral("%\\d"));
        words << QStringLiteral("(?:%1|%2)").arg(filledIn, placeholder);
    }
    const QString between = QStringLiteral("(?:\\s|\"\\s*\\)?\\s*\\+\\s*[\\w.()]+\\s*\\+\\s*(?:QStringLiteral\\()?\\s*\")+");
    return QRegularExpression(words.join(between));
}
TEST(ManualMessages, EveryMessageATableListsIsOneTheProgramGives)
{
    const struct
    {
        const char *manual;
        QStringList folders;
        int atLeast;
    } manuals[] = {{"Sandrill", {QStringLiteral("sandrill"), QStringLiteral("platform")}, 15},
                   {"Corvinth", {QStringLiteral("corvinth"), QStringLiteral("platform")}, 15}};
    for (const auto &m : manuals) {
        SCOPED_TRACE(m.manual);
        const QStringList messages =
            listedMessages(read(QStringLiteral(VARNEX_MANUAL_SOURCES "/%1.md").arg(QLatin1String(m.manual))));
        ASSERT_GE(messages.size(), m.atLeast);
        const QString source = sourceText(m.folders);
        ASSERT_FALSE(source.isEmpty());
        for (const QString &message : messages) {
            // The help window's messages are made from the program's name;
            // its own tests check them.
            if (message.contains(QStringLiteral(" manual ")))
                continue;
            // A message written whole, with its numbers filled in, is found as
            // it stands; the rest is checked by its fixed parts.
            QString unfilled;
            for (const QString &alternative : message.split(QStringLiteral(" / "))) {
                const QString whole = alternative.simplified();
                if (!whole.contains(QStringLiteral("...")) && !whole.contains(QChar(0x2026))
                    && source.contains(asWritten(whole)))
                    continue;
                unfilled += (unfilled.isEmpty() ? QString() : QStringLiteral(" / ")) + alternative;
            }
            for (const QString &part : fixedParts(unfilled))
                EXPECT_TRUE(source.contains(part) || source.contains(asWritten(part)))
                    << "\"" << part.toStdString() << "\" of the listed message \"" << message.toStdString()
                    << "\" is in no text of the program";
        }
    }
}

// Messages an engineer meets on an ordinary mistake, read from the program's
// source, are in the manual's tables with what to do.
TEST(ManualMessages, TheRefusalsOfAWorkspaceAStoredLogAndAnAnalysisExportAreListed)
{
    const struct
    {
        const char *manual;
        const char *file;
        const char *pattern; // captures the message's fixed start
    } cases[] = {
        {"Corvinth", "corvinth/core/workspace/WorkspaceDecoder.h", R"re(QString Not\w+ = QStringLiteral\("([^"]+)"\))re"},
        {"Sandrill", "sandrill/core/models/LogModelRecord.cpp", R"re(QStringLiteral\("(Some values of the stored log[^"]*)")re"},
        // Why an analysis export writes nothing: a log not handed over, a zone
        // without rows, a run that stopped.
        {"Sandrill", "sandrill/core/engine/LogAnalysisEngine.h", R"re(MsgNotHandedOver =\s*"([^"]+)")re"},
        {"Sandrill", "sandrill/core/export/ExportRows.h", R"re(ZoneHasNoRows =\s*"([^"]+)")re"},
        {"Sandrill", "sandrill/core/export/ExportRows.h", R"re(LastRunStopped =\s*"([^"]+)")re"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString source = read(QStringLiteral(VARNEX_SOURCE_DIR "/") + QLatin1String(c.file));
        const QStringList listed =
            listedMessages(read(QStringLiteral(VARNEX_MANUAL_SOURCES "/%1.md").arg(QLatin1String(c.manual))));
        int found = 0;
        for (const QRegularExpressionMatch &m : QRegularExpression(QLatin1String(c.pattern)).globalMatch(source)) {
            ++found;
            const QString message = m.captured(1).trimmed();
            const bool there = std::any_of(listed.begin(), listed.end(), [&](const QString &l) {
                const QStringList parts = fixedParts(l);
                return l.split(QStringLiteral(" / ")).contains(message)
                    || std::any_of(parts.begin(), parts.end(), [&](const QString &part) {
                           return message.startsWith(part) || part.startsWith(message);
                       });
            });
            EXPECT_TRUE(there) << "\"" << message.toStdString() << "\" is not in the message tables of the "
                               << c.manual << " manual";
        }
        EXPECT_GT(found, 0);
    }
}

} // namespace
