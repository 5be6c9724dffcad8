// The program that turns a manual's Markdown into its PDF: a page per chapter
// after the title page, and no manual at all when a picture it names is
// missing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct Outcome
{
    int exitCode = -1;
    QString out, err;
};

Outcome makePdf(const QString &markdown, const QString &pictures, const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral(VARNEX_MARKDOWN_PDF), {markdown, pictures, pdf, QStringLiteral("Sandrill"),
                                                  QStringLiteral("2025.0")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class MarkdownPdf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("pictures")));
        QImage window(1400, 900, QImage::Format_RGB32);
        window.fill(Qt::darkCyan);
        ASSERT_TRUE(window.save(path(QStringLiteral("pictures/window.png"))));
    }
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }

    QTemporaryDir dir;
};

const QByteArray Manual = "# First chapter\n\nText.\n\n![A window](window.png)\n\n"
                          "## Steps\n\n3. third\n4. fourth\n\n# Second chapter\n\nMore text.\n";

TEST_F(MarkdownPdf, EachChapterStartsAPageAfterTheTitlePage)
{
    write(path(QStringLiteral("manual.md")), Manual);
    const QString pdf = path(QStringLiteral("out/Sandrill.pdf"));
    const Outcome run = makePdf(path(QStringLiteral("manual.md")), path(QStringLiteral("pictures")), pdf);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), QDir::toNativeSeparators(pdf) + QStringLiteral(": 3 pages"));

    const QByteArray made = bytes(pdf);
    EXPECT_TRUE(made.startsWith("%PDF-"));
    // The page objects the file holds are the pages counted.
    EXPECT_EQ(QString::fromLatin1(made).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))), 3);
    EXPECT_TRUE(made.contains("/Image")) << "the picture is in the file";
    EXPECT_FALSE(QFile::exists(pdf + QStringLiteral(".part")));
}

TEST_F(MarkdownPdf, APictureTheTextNamesButTheFolderLacksMakesNoManual)
{
    const QString pdf = path(QStringLiteral("Sandrill.pdf"));
    write(path(QStringLiteral("pictures/broken.png")), "not a picture");
    const struct
    {
        const char *name;
    } cases[] = {{"missing.png"}, {"broken.png"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier manual stays as it was.
        write(pdf, "earlier");
        write(path(QStringLiteral("manual.md")),
              Manual + "\n![Another](" + QByteArray(c.name) + ")\n\n![Again](" + QByteArray(c.name) + ")\n");
        const Outcome run = makePdf(path(QStringLiteral("manual.md")), path(QStringLiteral("pictures")), pdf);
        EXPECT_EQ(run.exitCode, 1);
        const QString named = QDir::toNativeSeparators(path(QStringLiteral("pictures/")) + QLatin1String(c.name));
        EXPECT_EQ(run.err.count(named), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(bytes(pdf), QByteArray("earlier"));
    }
}

} // namespace
