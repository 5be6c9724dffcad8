#pragma once

// The text of a manual (or the README) as a walk-through test reads it: the
// figures and messages it quotes are found by the words around them, so a
// test can put what the program gives beside what the text says.
//
//   ManualText manual(path);
//   const QStringList q = manual.quoted("The table fills with {} rows, {} to {} ft");
//   manual.quoted("Sandrill confirms \"{...}\"");
//   EXPECT_EQ(q.value(0), QStringLiteral("3,001"));
//
// A line break with the blanks around it counts as one blank, so a quote may wrap.

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

// What the text quotes beside what the program gives, both shown as text on a failure.
#define EXPECT_QUOTED(quoted, given) EXPECT_EQ(ManualText::texts(quoted), ManualText::texts(given))

class ManualText
{
public:
    explicit ManualText(const QString &path) : m_path(path)
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            m_text = QString::fromUtf8(f.readAll()).replace(QRegularExpression(QStringLiteral("[ \\t]*\\n\\s*")),
                                                            QStringLiteral(" "));
    }

    bool isEmpty() const { return m_text.isEmpty(); }

    // What stands for each gap of the first place where the words of `words`
    // occur: {} a figure (no blank, not ending in a full stop or comma), {...}
    // any text up to the words after it (a message in quotes). An empty list,
    // and a test failure naming the words, where they do not occur.
    QStringList quoted(const QString &words) const
    {
        static const QRegularExpression gap(QStringLiteral("\\{\\}|\\{\\.\\.\\.\\}"));
        QString pattern;
        qsizetype at = 0;
        for (QRegularExpressionMatchIterator it = gap.globalMatch(words); it.hasNext();) {
            const QRegularExpressionMatch g = it.next();
            pattern += QRegularExpression::escape(words.mid(at, g.capturedStart() - at));
            pattern += g.capturedLength() == 2 ? QStringLiteral("(\\S*[^\\s.,;:!?])") : QStringLiteral("(.+?)");
            at = g.capturedEnd();
        }
        pattern += QRegularExpression::escape(words.mid(at));
        const QRegularExpressionMatch m = QRegularExpression(pattern).match(m_text);
        if (!m.hasMatch()) {
            ADD_FAILURE() << m_path.toStdString() << " has no \"" << words.toStdString() << "\"";
            return {};
        }
        QStringList out;
        for (int i = 1; i <= m.lastCapturedIndex(); ++i)
            out << m.captured(i);
        return out;
    }

    // A quoted number as a number: thousands commas dropped; NaN for a text
    // that is not one.
    static double number(const QString &quoted)
    {
        bool ok = false;
        const double v = QString(quoted).remove(QLatin1Char(',')).toDouble(&ok);
        return ok ? v : std::numeric_limits<double>::quiet_NaN();
    }

    // A whole number as the manuals write it: 3,001.
    static QString thousands(long long v)
    {
        QString digits = QString::number(v < 0 ? -v : v);
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
            digits.insert(at, QLatin1Char(','));
        return v < 0 ? QStringLiteral("-") + digits : digits;
    }

    // Texts as a failure shows them.
    static std::vector<std::string> texts(const QStringList &list)
    {
        std::vector<std::string> out;
        for (const QString &t : list)
            out.push_back(t.toStdString());
        return out;
    }
    static std::string texts(const QString &text) { return text.toStdString(); }

private:
    QString m_path;
    QString m_text;
};
