// The program that turns a manual's Markdown into its PDF: a page per chapter
// after the title page and the contents, bookmarks, each line of text drawn
// once, tables that carry their heading row over a page break, code blocks
// whole on a page, lists numbered as written (HTML blocks hold none, a
// comment shows nothing), words that read back as written, the same bytes
// from the same text, and no manual at all when a picture it names is
// missing or its lists do not pair up with the reader's.
#include "PdfFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

namespace {

struct Outcome
{
    int exitCode = -1;
    QString out, err;
};

// `environment` adds to the test's own, as NAME=value.
Outcome makePdf(const QString &markdown, const QString &pictures, const QString &pdf,
                const QStringList &environment = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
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
    // Makes a manual of the text and reads the file back.
    void makeAndLoad(const QByteArray &markdown, PdfFile &pdf, const QStringList &environment = {})
    {
        write(path(QStringLiteral("manual.md")), markdown);
        const QString file = path(QStringLiteral("Sandrill.pdf"));
        const Outcome run =
            makePdf(path(QStringLiteral("manual.md")), path(QStringLiteral("pictures")), file, environment);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        ASSERT_TRUE(pdf.load(file)) << pdf.error().toStdString();
    }

    QTemporaryDir dir;
};

const QByteArray Manual = "# First chapter\n\nText.\n\n![A window](window.png)\n\n"
                          "## Steps\n\n3. third\n4. fourth\n\n# Second chapter\n\nMore text.\n";

TEST_F(MarkdownPdf, EachChapterStartsAPageAfterTheTitlePageAndTheContents)
{
    write(path(QStringLiteral("manual.md")), Manual);
    const QString pdf = path(QStringLiteral("out/Sandrill.pdf"));
    const Outcome run = makePdf(path(QStringLiteral("manual.md")), path(QStringLiteral("pictures")), pdf);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), QDir::toNativeSeparators(pdf) + QStringLiteral(": 4 pages"));

    const QByteArray made = bytes(pdf);
    EXPECT_TRUE(made.startsWith("%PDF-"));
    // The page objects the file holds are the pages counted.
    EXPECT_EQ(QString::fromLatin1(made).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))), 4);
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

// What a reader finds in the text layer: the file draws no spaces.
QString squeezed(QString text) { return text.remove(QLatin1Char(' ')); }

// The maker's pages with the lines of text they hold, page by page.
std::vector<std::vector<PdfFile::Line>> textOf(const PdfFile &pdf)
{
    std::vector<std::vector<PdfFile::Line>> pages;
    for (int page = 0; page < pdf.pageCount(); ++page)
        pages.push_back(pdf.lines(page));
    return pages;
}

// Every line of text of the file, one after another.
QString allLines(const PdfFile &pdf)
{
    QString text;
    for (const auto &page : textOf(pdf))
        for (const PdfFile::Line &line : page)
            text += line.text + QLatin1Char('\n');
    return text;
}

// The pages (from 1) each text the pattern matches is drawn on.
std::map<QString, std::vector<int>> pagesOfMatches(const std::vector<std::vector<PdfFile::Line>> &pages,
                                                   const QRegularExpression &pattern)
{
    std::map<QString, std::vector<int>> found;
    for (std::size_t page = 0; page < pages.size(); ++page)
        for (const PdfFile::Line &line : pages[page])
            for (const QRegularExpressionMatch &m : pattern.globalMatch(line.text))
                found[m.captured()].push_back(int(page) + 1);
    return found;
}

std::string contentsLines(const std::vector<PdfFile::Line> &page)
{
    QStringList out;
    for (const PdfFile::Line &line : page)
        out << line.text;
    return out.join(QStringLiteral(" | ")).toStdString();
}

// The page numbers the contents give, by title.
std::map<QString, int> contentsOf(const std::vector<PdfFile::Line> &page)
{
    std::map<QString, int> entries;
    for (const PdfFile::Line &line : page) {
        const qsizetype tab = line.text.lastIndexOf(QLatin1Char('\t'));
        bool number = false;
        const int value = line.text.mid(tab + 1).toInt(&number);
        if (tab > 0 && number)
            entries[line.text.left(tab)] = value;
    }
    return entries;
}

TEST_F(MarkdownPdf, TheContentsAndTheBookmarksNameThePageEachChapterAndSectionBeginsOn)
{
    // Chapters of one to several pages, with sections at page feet and tops.
    QByteArray markdown;
    std::vector<std::pair<int, QByteArray>> headings;
    const int paragraphs[] = {3, 90, 10, 140};
    for (int c = 0; c < 4; ++c) {
        const QByteArray chapter = QByteArray::number(c + 1) + ". Chapter number " + QByteArray::number(c + 1);
        headings.emplace_back(1, chapter);
        markdown += "# " + chapter + "\n\n";
        for (int p = 0; p < paragraphs[c]; ++p) {
            if (p % 30 == 2) {
                const QByteArray section = "Section " + QByteArray::number(c + 1) + "-" + QByteArray::number(p);
                headings.emplace_back(2, section);
                markdown += "## " + section + "\n\n";
            }
            markdown += "Some text of the chapter, long enough to be a sentence.\n\n";
        }
    }
    PdfFile pdf;
    makeAndLoad(markdown, pdf);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(pdf.showsBookmarks());
    const auto pages = textOf(pdf);
    const std::map<QString, int> contents = contentsOf(pages[1]);
    ASSERT_FALSE(pages[1].empty());
    EXPECT_EQ(pages[1].front().text, QStringLiteral("Contents"));

    const std::vector<PdfFile::Bookmark> bookmarks = pdf.bookmarks();
    ASSERT_EQ(bookmarks.size(), headings.size() + 1);
    EXPECT_EQ(bookmarks[0].title, QStringLiteral("Contents"));
    EXPECT_EQ(bookmarks[0].page, 1);
    int lastPage = 0;
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const QString title = QString::fromUtf8(headings[i].second);
        SCOPED_TRACE(title.toStdString());
        const PdfFile::Bookmark &b = bookmarks[i + 1];
        EXPECT_EQ(b.title, title);
        EXPECT_EQ(b.level, headings[i].first);
        ASSERT_GE(b.page, 2);
        ASSERT_LT(b.page, pdf.pageCount());
        EXPECT_GE(b.page, lastPage);
        lastPage = b.page;
        // The contents give the page's printed number, the title page being 1.
        ASSERT_TRUE(contents.count(squeezed(title))) << contentsLines(pages[1]);
        EXPECT_EQ(contents.at(squeezed(title)), b.page + 1);
        // And the heading is on that page.
        const auto &lines = pages[std::size_t(b.page)];
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const PdfFile::Line &l) { return l.text == squeezed(title); }));
        if (headings[i].first == 1) {
            EXPECT_EQ(lines.front().text, squeezed(title)) << "a chapter begins a page";
        }
    }
    EXPECT_GT(lastPage, 6) << "the chapters run over several pages";
}

TEST_F(MarkdownPdf, EachLineOfTextIsOnOnePageOnlyAndTablesCarryTheirHeadingRowOnAndKeepRowsWhole)
{
    // Paragraphs of two lines, a list and a long table run over page breaks;
    // then chapters whose small table starts lower on the page each time, so
    // that one of them meets the foot of the page just after its heading row.
    QByteArray markdown = "# Lines\n\n";
    for (int i = 0; i < 150; ++i)
        markdown += "Paragraph P" + QByteArray::number(1000 + i)
                    + " runs on long enough to fill one line of the page and to wrap on to a second line, "
                      "which ends with Q"
                    + QByteArray::number(1000 + i) + ".\n\n";
    for (int i = 0; i < 70; ++i)
        markdown += "- Item L" + QByteArray::number(1000 + i) + "\n";
    markdown += "\n| Row heading | Value heading |\n|---|---|\n";
    for (int i = 0; i < 150; ++i)
        markdown += "| Row T" + QByteArray::number(1000 + i) + " | value V" + QByteArray::number(1000 + i) + " |\n";
    // Rows of three lines: each stays whole on one page.
    markdown += "\n# Tall rows\n\n| Row heading | Value heading |\n|---|---|\n";
    for (int i = 0; i < 90; ++i)
        markdown += "| Row W" + QByteArray::number(1000 + i)
                    + " | a value that runs on over two lines of its cell and on to a third, as long as "
                      "a description in the manual's tables, ends Z"
                    + QByteArray::number(1000 + i) + " |\n";
    for (int c = 0; c < 16; ++c) {
        markdown += "\n# Table " + QByteArray::number(c) + "\n\n";
        for (int k = 0; k < 30 + c; ++k)
            markdown += "Filler.\n\n";
        markdown += "| Row heading | Value heading |\n|---|---|\n";
        for (int r = 0; r < 3; ++r)
            markdown += "| Row S" + QByteArray::number(1000 + c * 10 + r) + " | value |\n";
    }
    PdfFile pdf;
    makeAndLoad(markdown, pdf);
    if (HasFatalFailure())
        return;
    const auto pages = textOf(pdf);

    // Every numbered text is found once, on one page.
    static const QRegularExpression numbered(QStringLiteral("[PQLTVSWZ]\\d{4}"));
    std::map<QString, std::vector<int>> found = pagesOfMatches(pages, numbered);
    for (const char *prefix : {"P", "Q", "L", "T", "V", "W", "Z"}) {
        const int count = prefix[0] == 'L' ? 70 : (prefix[0] == 'W' || prefix[0] == 'Z') ? 90 : 150;
        for (int i = 0; i < count; ++i) {
            const QString token = QLatin1String(prefix) + QString::number(1000 + i);
            EXPECT_EQ(found[token].size(), 1u) << token.toStdString() << " is on the pages "
                                               << ::testing::PrintToString(found[token]);
        }
    }

    // A row stands on one page, its first and last line together.
    for (int i = 0; i < 90; ++i) {
        const QString first = QStringLiteral("W%1").arg(1000 + i), last = QStringLiteral("Z%1").arg(1000 + i);
        if (found[first].size() == 1 && found[last].size() == 1) {
            EXPECT_EQ(found[first][0], found[last][0]) << "the row of " << first.toStdString() << " is parted";
        }
    }

    // The heading row stands at the top of the table on every page it runs
    // on, and never last on a page. (Cells close together read as one run.)
    const QString heading = QStringLiteral("RowheadingValueheading");
    const auto cells = [](const PdfFile::Line &line) { return QString(line.text).remove(QLatin1Char('\t')); };
    int pagesWithRows = 0;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const auto &lines = pages[page];
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // A line of a row: its start, or the rest of a tall row.
            const auto row = [&](std::size_t k) {
                static const QRegularExpression rest(QStringLiteral("^[^R].*(description|endsZ\\d{4})"));
                return (cells(lines[k]).startsWith(QStringLiteral("Row")) && cells(lines[k]) != heading)
                    || rest.match(cells(lines[k])).hasMatch();
            };
            if (cells(lines[i]) == heading) {
                ASSERT_LT(i + 1, lines.size());
                EXPECT_TRUE(row(i + 1)) << "page " << page + 1 << ": the heading row is followed by "
                                        << lines[i + 1].text.toStdString();
            }
            if (row(i) && (i == 0 || !row(i - 1))) {
                ++pagesWithRows;
                EXPECT_TRUE(i > 0 && cells(lines[i - 1]) == heading)
                    << "page " << page + 1 << ": the rows from " << lines[i].text.toStdString()
                    << " have no heading row above them";
            }
        }
    }
    EXPECT_GE(pagesWithRows, 16 + 3);
}

TEST_F(MarkdownPdf, PicturesShareOneScaleAndWideOnesFitTheText)
{
    // A wide window and a small one, such as a list of a few rows.
    QImage small(488, 690, QImage::Format_RGB32);
    small.fill(Qt::white);
    ASSERT_TRUE(small.save(path(QStringLiteral("pictures/small.png"))));
    PdfFile pdf;
    makeAndLoad("# Pictures\n\n![A window](window.png)\n\n# Another\n\n![A small window](small.png)\n", pdf);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(pdf.pageCount(), 4);
    ASSERT_EQ(pdf.pictures(2).size(), 1u);
    ASSERT_EQ(pdf.pictures(3).size(), 1u);
    const QSizeF wide = pdf.pictures(2)[0];
    const QSizeF narrow = pdf.pictures(3)[0];
    // The wide one spans the text: A4 less margins of 20 mm.
    EXPECT_NEAR(wide.width(), (210 - 40) / 25.4 * 72, 2.0);
    EXPECT_NEAR(wide.height() / wide.width(), 900.0 / 1400.0, 0.01);
    // The small one is drawn at no larger a scale than the main windows get
    // (about 0.55 of a screen pixel of 1/96 inch), so it takes no more of the
    // page than its content: here well under half the page's height.
    EXPECT_NEAR(narrow.height() / narrow.width(), 690.0 / 488.0, 0.01);
    EXPECT_LE(narrow.width() / 488, 0.56 * 72 / 96);
    EXPECT_LT(narrow.height(), 842 * 0.45);
}

// The line of the pages that holds a text, blanks left out; empty where none does.
QString lineWith(const std::vector<std::vector<PdfFile::Line>> &pages, const QString &text)
{
    for (const auto &page : pages)
        for (const PdfFile::Line &line : page)
            if (line.text.contains(text))
                return QString(line.text).remove(QLatin1Char('\t'));
    return {};
}

// An item marker of the text and how the line that holds it begins.
struct LineBegins
{
    const char *item;
    const char *begins;
};

void expectLinesBegin(const std::vector<std::vector<PdfFile::Line>> &pages, std::initializer_list<LineBegins> cases)
{
    for (const LineBegins &c : cases) {
        SCOPED_TRACE(c.item);
        const QString line = lineWith(pages, QLatin1String(c.item));
        EXPECT_TRUE(line.startsWith(QLatin1String(c.begins))) << line.toStdString();
    }
}

TEST_F(MarkdownPdf, EachListNumbersAsItsTextDoesWhateverOtherListsSay)
{
    // First items alike far past their first 40 letters in lists that start
    // at other numbers; a nested list, a line that only looks like an item
    // and goes on with its paragraph, and bullets between.
    const QByteArray alike = "Click Save Model to VX Tools dB and tick the row";
    const QByteArray markdown = "# Lists\n\n## Save the model\n\n1. " + alike + " of item A1.\n2. Confirm, item A2.\n"
                                "3. Exit, item A3.\n\n## Saving a model\n\n2. " + alike + " of item B2.\n"
                                "3. Confirm, item B3.\n\nA paragraph, item C0,\n4. runs on, item C1.\n\n5. " + alike
                                + " of item D5.\n\n   1. " + alike + " of item E1.\n   2. Nested, item E2.\n\n"
                                  "6. Back out, item D6.\n\n- A bullet, item G0.\n- Another, item G1.\n\n7) " + alike
                                + " of item F7.\n8) Last, item F8.\n";
    PdfFile pdf;
    makeAndLoad(markdown, pdf);
    if (HasFatalFailure())
        return;
    expectLinesBegin(textOf(pdf), {{"itemA1", "1.Click"},
                                   {"itemA2", "2.Confirm"},
                                   {"itemA3", "3.Exit"},
                                   {"itemB2", "2.Click"},
                                   {"itemB3", "3.Confirm"},
                                   {"itemC0", "Aparagraph,itemC0,4.runson,itemC1."},
                                   {"itemD5", "5.Click"},
                                   {"itemE1", "1.Click"},
                                   {"itemE2", "2.Nested"},
                                   {"itemD6", "6.Back"},
                                   {"itemG0", "Abullet"},
                                   {"itemF7", "7)Click"},
                                   {"itemF8", "8)Last"}});
}

TEST_F(MarkdownPdf, HtmlBlocksHoldNoListAndACommentShowsNothing)
{
    // Steps kept back in comments (alone, after a paragraph, in a list item,
    // in a quote, one never closed) and items inside other HTML blocks,
    // between lists that start past 1.
    const QByteArray markdown = "# Steps\n\nText before, item H0.\n\n<!--\n1. Hidden, item X1.\n"
                                "2. Hidden, item X2.\n-->\n\n3. Click Save, item H3.\n4. Confirm, item H4.\n\n"
                                "A paragraph, item H5.\n<!-- note\n1. Hidden, item X3.\n-->\n\n"
                                "<div>\n1. Not a list, item H6.\n</div>\n\n"
                                "5. Go on, item H7.\n   <!--\n   1. Hidden, item X4.\n   -->\n6. Then, item H8.\n\n"
                                "> A quote, item H9.\n> <!--\n> 1. Hidden, item X5.\n> -->\n\n<details>\n\n"
                                "7. Shown, item H10.\n\n</details>\n\n<!--\n1. Hidden, item X6.\n";
    PdfFile pdf;
    makeAndLoad(markdown, pdf);
    if (HasFatalFailure())
        return;
    expectLinesBegin(textOf(pdf), {{"itemH0", "Textbefore"},
                                   {"itemH3", "3.Click"},
                                   {"itemH4", "4.Confirm"},
                                   {"itemH5", "Aparagraph"},
                                   {"itemH7", "5.Goon"},
                                   {"itemH8", "6.Then"},
                                   {"itemH9", "Aquote"},
                                   {"itemH10", "7.Shown"}});
    const QString text = allLines(pdf);
    EXPECT_FALSE(text.contains(QStringLiteral("itemX"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("--"))) << text.toStdString();
}

TEST_F(MarkdownPdf, ListsThatDoNotPairUpNameTheLineOfTheText)
{
    // The reader makes a numbered list of an HTML one, which the text's
    // pairing leaves out: before a list of the text, after the last one, and
    // in a text that has none.
    const QString pdf = path(QStringLiteral("Sandrill.pdf"));
    const QString source = QDir::toNativeSeparators(path(QStringLiteral("manual.md")));
    const QByteArray htmlList = "<ol>\n<li>An HTML list</li>\n</ol>\n";
    const struct
    {
        QByteArray markdown;
        QString message;
    } cases[] = {
        {"# Lists\n\n3. Click Save, item A3.\n\nText.\n\n" + htmlList + "\n5. Confirm, item B5.\n",
         source + QStringLiteral(":11: the reading's numbered list in the place of this one begins \"An HTML list\"")},
        {"# Lists\n\n3. Click Save, item A3.\n\nText.\n\n" + htmlList,
         source + QStringLiteral(":3: the reading has a numbered list beginning \"An HTML list\" after this one "
                                 "(the text has 1 numbered lists, its reading 2)")},
        {"# Lists\n\nText.\n\n" + htmlList,
         source + QStringLiteral(": the reading has a numbered list beginning \"An HTML list\" "
                                 "(the text has 0 numbered lists, its reading 1)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.markdown.toStdString());
        write(pdf, "earlier");
        write(path(QStringLiteral("manual.md")), c.markdown);
        const Outcome run = makePdf(path(QStringLiteral("manual.md")), path(QStringLiteral("pictures")), pdf);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("markdown_pdf: ") + c.message + QLatin1Char('\n')))
            << run.err.toStdString();
        EXPECT_EQ(bytes(pdf), QByteArray("earlier"));
    }
}

TEST_F(MarkdownPdf, WordsReadBackAsWrittenInEveryKindOfText)
{
    // fi, fl, ff, ffi and ffl in a chapter and a section heading, a
    // paragraph, a list, a table, a caption and code.
    const QByteArray markdown = "# Office fluid flow\n\n## The first field\n\n"
                                "The first fluid flows off the affluent field; efficient, difficult, baffle.\n\n"
                                "- Fill the **first** field, *fluffy* shuffle.\n\n1. Offset the flow.\n\n"
                                "| Coefficient | Fluid |\n|---|---|\n| effluent | inflow |\n\n"
                                "![A figure of the office flow](window.png)\n\n"
                                "Code `offline_filter` and:\n\n```\nfirst_flow = official\n```\n";
    PdfFile pdf;
    makeAndLoad(markdown, pdf);
    if (HasFatalFailure())
        return;
    const QString text = allLines(pdf);
    static const QRegularExpression ligature(QStringLiteral("[\\x{FB00}-\\x{FB06}]"));
    const QRegularExpressionMatch joined = ligature.match(text);
    EXPECT_FALSE(joined.hasMatch()) << "a ligature in " << text.mid(joined.capturedStart() - 20, 40).toStdString();
    for (const char *words : {"Officefluidflow", "Thefirstfield",
                              "Thefirstfluidflowsofftheaffluentfield;efficient,difficult,baffle.",
                              "Fillthefirstfield,fluffyshuffle.", "Offsettheflow.", "Coefficient", "effluent",
                              "inflow", "Afigureoftheofficeflow", "offline_filter", "first_flow=official"})
        EXPECT_TRUE(text.contains(QLatin1String(words))) << words;
}

TEST_F(MarkdownPdf, AWordWithAHyphenIsNeverPartedAtTheEndOfALine)
{
    // A reader joins a line that ends in a hyphen to the next without it:
    // "pre-" then "analysis" reads "preanalysis". Sentences that grow a word
    // at a time put the compounds at every place along a line, in a heading,
    // a paragraph, a list item and a table cell.
    QByteArray markdown = "# The pre-analysis and pressure-depth chapter\n\n";
    QByteArray sentence = "Open";
    for (int i = 0; i < 40; ++i) {
        sentence += " word";
        markdown += sentence + " the pre-analysis, the pressure-depth points.\n\n";
    }
    markdown += "- Every pre-analysis row and every pressure-depth row and every pre-analysis row and every "
                "pressure-depth row\n\n| Column | Meaning |\n|---|---|\n| pre-analysis | the pressure-depth "
                "points of the pre-analysis and the pressure-depth points |\n";
    PdfFile pdf;
    makeAndLoad(markdown, pdf);
    if (HasFatalFailure())
        return;
    const QString text = allLines(pdf);
    static const QRegularExpression parted(QStringLiteral("^.*\\w-$"), QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &m : parted.globalMatch(text))
        ADD_FAILURE() << "a line ends in a hyphen: " << m.captured().toStdString();
    EXPECT_FALSE(text.contains(QChar(0x2060)));
    // Each as often as written, and once more in the contents.
    for (const char *word : {"pre-analysis", "pressure-depth"})
        EXPECT_EQ(text.count(QLatin1String(word)), markdown.count(word) + 1) << word;
    for (const PdfFile::Bookmark &b : pdf.bookmarks())
        EXPECT_FALSE(b.title.contains(QChar(0x2060))) << b.title.toStdString();
    ASSERT_EQ(pdf.bookmarks().size(), 2u);
    EXPECT_EQ(pdf.bookmarks()[1].title, QStringLiteral("The pre-analysis and pressure-depth chapter"));
}

TEST_F(MarkdownPdf, ACodeBlockStaysOnOnePageWhereItFits)
{
    // Chapters whose code block starts lower on the page each time, so that
    // some would run over the foot of the page; then one longer than a page.
    QByteArray markdown;
    for (int c = 0; c < 16; ++c) {
        markdown += "# Code " + QByteArray::number(c) + "\n\n";
        for (int k = 0; k < 20 + c; ++k)
            markdown += "Filler.\n\n";
        markdown += "```\n";
        for (int l = 0; l < 20; ++l)
            markdown += "    line K" + QByteArray::number(1000 + c * 100 + l) + "\n";
        markdown += "```\n\n";
    }
    markdown += "# Long\n\n```\n";
    for (int l = 0; l < 120; ++l)
        markdown += "line J" + QByteArray::number(1000 + l) + "\n";
    markdown += "```\n";
    PdfFile pdf;
    makeAndLoad(markdown, pdf);
    if (HasFatalFailure())
        return;
    const auto pages = textOf(pdf);
    static const QRegularExpression numbered(QStringLiteral("[KJ]\\d{4}"));
    std::map<QString, std::vector<int>> found = pagesOfMatches(pages, numbered);
    const auto pageOf = [&](const QString &token) {
        EXPECT_EQ(found[token].size(), 1u) << token.toStdString() << " is on the pages "
                                           << ::testing::PrintToString(found[token]);
        return found[token].empty() ? -1 : found[token][0];
    };
    for (int c = 0; c < 16; ++c) {
        SCOPED_TRACE(c);
        const int first = pageOf(QStringLiteral("K%1").arg(1000 + c * 100));
        for (int l = 1; l < 20; ++l)
            EXPECT_EQ(pageOf(QStringLiteral("K%1").arg(1000 + c * 100 + l)), first) << "line " << l;
    }
    // Too long for a page, it runs on over the break, each line once.
    for (int l = 0; l < 120; ++l)
        pageOf(QStringLiteral("J%1").arg(1000 + l));
    EXPECT_GT(pageOf(QStringLiteral("J1119")), pageOf(QStringLiteral("J1000")));
}

// Whether every object the cross-reference sections of a PDF name begins
// at the offset they give.
bool offsetsHold(const QByteArray &pdf)
{
    static const QRegularExpression section(
        QStringLiteral("xref\\r?\\n(\\d+) (\\d+)\\r?\\n((?:\\d{10} \\d{5} [nf] ?\\r?\\n)+)"));
    int objects = 0;
    const QString text = QString::fromLatin1(pdf);
    for (const QRegularExpressionMatch &m : section.globalMatch(text)) {
        int number = m.captured(1).toInt();
        for (const QString &entry : m.captured(3).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const qsizetype offset = entry.left(10).toLongLong();
            if (entry.contains(QStringLiteral(" n"))
                && !pdf.mid(offset).startsWith(QByteArray::number(number) + " 0 obj"))
                return false;
            ++number;
            ++objects;
        }
    }
    return objects > 0;
}

TEST_F(MarkdownPdf, TheSameTextMakesTheSameBytesDatedAsTheBuildSays)
{
    // Several faces, a picture, a list and a table.
    const QByteArray markdown = Manual + "\nSome **bold**, *italic* and `code`.\n\n| A | B |\n|---|---|\n| 1 | 2 |\n";
    const QString file = path(QStringLiteral("Sandrill.pdf"));
    // Two processes, each with a hash order of its own, in two time zones.
    std::vector<QByteArray> made;
    for (const char *zone : {"TZ=UTC", "TZ=IST-5:30"}) {
        PdfFile pdf;
        makeAndLoad(markdown, pdf, {QLatin1String(zone)});
        if (HasFatalFailure())
            return;
        made.push_back(bytes(file));
        EXPECT_TRUE(offsetsHold(made.back())) << zone;
    }
    ASSERT_EQ(made[0].size(), made[1].size());
    const auto differ = std::mismatch(made[0].begin(), made[0].end(), made[1].begin());
    EXPECT_TRUE(differ.first == made[0].end())
        << "the two differ from byte " << (differ.first - made[0].begin()) << ": "
        << made[0].mid(differ.first - made[0].begin() - 40, 80).toStdString();

    // The date a build gives, the first second of 1970 included.
    const struct
    {
        const char *epoch, *date;
    } dates[] = {{"1700000000", "D:20231114221320Z"}, {"0", "D:19700101000000Z"}};
    for (const auto &d : dates) {
        SCOPED_TRACE(d.epoch);
        PdfFile pdf;
        makeAndLoad(markdown, pdf, {QStringLiteral("SOURCE_DATE_EPOCH=") + QLatin1String(d.epoch)});
        if (HasFatalFailure())
            return;
        const QByteArray dated = bytes(file);
        EXPECT_TRUE(dated.contains("/CreationDate (" + QByteArray(d.date) + ")"));
        EXPECT_TRUE(offsetsHold(dated));
    }
    // One that is no date makes no manual.
    for (const char *epoch : {"SOURCE_DATE_EPOCH=yesterday", "SOURCE_DATE_EPOCH=-1", "SOURCE_DATE_EPOCH=999999999999"}) {
        SCOPED_TRACE(epoch);
        write(file, "earlier");
        const Outcome run =
            makePdf(path(QStringLiteral("manual.md")), path(QStringLiteral("pictures")), file, {QLatin1String(epoch)});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("SOURCE_DATE_EPOCH"))) << run.err.toStdString();
        EXPECT_EQ(bytes(file), QByteArray("earlier"));
    }
}

QString sourceText(const QString &relative)
{
    QFile f(QStringLiteral(VARNEX_SOURCE_DIR "/") + relative);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The architecture notes on the manual maker give its parts by the code's own
// names, so a part renamed or gone while the notes stay shows here.
TEST(ManualMakerNotes, NameWhatTheMakerHas)
{
    const QString notes = sourceText(QStringLiteral("docs/architecture.md"));
    const qsizetype from = notes.indexOf(QStringLiteral("\nThe manual maker (`markdown_pdf`"));
    ASSERT_GE(from, 0) << "docs/architecture.md has no notes on the manual maker";
    const QString paragraph = notes.mid(from + 1, notes.indexOf(QStringLiteral("\n\n"), from + 1) - from - 1);
    const QString maker = sourceText(QStringLiteral("docs/manual/MarkdownPdf.cpp"));
    ASSERT_FALSE(maker.isEmpty());
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_]\\w*$"));
    QStringList names;
    for (const QRegularExpressionMatch &m : quoted.globalMatch(paragraph)) {
        const QString name = m.captured(1);
        if (name.contains(QLatin1Char('/'))) {
            EXPECT_TRUE(QFile::exists(QStringLiteral(VARNEX_SOURCE_DIR "/") + name)) << name.toStdString();
        } else if (identifier.match(name).hasMatch()) {
            names << name;
            EXPECT_TRUE(maker.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name)))) << name.toStdString();
        }
    }
    EXPECT_GE(names.size(), 8) << names.join(QLatin1Char(' ')).toStdString();
}

// The manuals the build made: every chapter of the text is in the contents
// and the bookmarks with the page it begins on, no line drawn at the foot of
// a page is drawn again at the top of the next, and no letters of a word are
// joined into one character.
TEST(Manuals, EveryChapterIsFoundFromTheContentsAndTheBookmarks)
{
    for (const char *name : {"Sandrill", "Corvinth"}) {
        SCOPED_TRACE(name);
        QFile source(QStringLiteral(VARNEX_MANUAL_SOURCES "/%1.md").arg(QLatin1String(name)));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QStringList chapters;
        for (const QString &line : QString::fromUtf8(source.readAll()).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("# ")))
                chapters << line.mid(2).trimmed();
        ASSERT_GE(chapters.size(), 5);

        PdfFile pdf;
        ASSERT_TRUE(pdf.load(QStringLiteral(VARNEX_MANUAL_DIR "/%1.pdf").arg(QLatin1String(name))))
            << pdf.error().toStdString();
        const auto pages = textOf(pdf);
        const std::vector<PdfFile::Bookmark> bookmarks = pdf.bookmarks();
        // The contents run from the second page to the first chapter.
        ASSERT_GE(bookmarks.size(), 2u);
        std::map<QString, int> contents;
        for (int page = 1; page < bookmarks[1].page; ++page)
            contents.merge(contentsOf(pages.at(std::size_t(page))));
        for (const QString &chapter : chapters) {
            SCOPED_TRACE(chapter.toStdString());
            const auto b = std::find_if(bookmarks.begin(), bookmarks.end(), [&](const PdfFile::Bookmark &m) {
                return m.level == 1 && m.title == chapter;
            });
            ASSERT_NE(b, bookmarks.end());
            ASSERT_TRUE(b->page > 1 && b->page < pdf.pageCount());
            ASSERT_TRUE(contents.count(squeezed(chapter))) << contentsLines(pages[1]);
            EXPECT_EQ(contents.at(squeezed(chapter)), b->page + 1);
            EXPECT_EQ(pages[std::size_t(b->page)].front().text, squeezed(chapter));
        }
        // Words read back as written: no letters joined into one character.
        static const QRegularExpression ligature(QStringLiteral("[\\x{FB00}-\\x{FB06}]"));
        for (std::size_t page = 0; page < pages.size(); ++page)
            for (const PdfFile::Line &line : pages[page])
                EXPECT_FALSE(line.text.contains(ligature)) << "page " << page + 1 << ": " << line.text.toStdString();
        // The last line of each page above its foot line against the first of the next.
        for (std::size_t page = 2; page + 1 < pages.size(); ++page) {
            const auto &here = pages[page];
            const auto &next = pages[page + 1];
            if (here.size() < 2 || next.empty())
                continue;
            EXPECT_NE(here[here.size() - 2].text, next.front().text)
                << "pages " << page + 1 << " and " << page + 2 << ": " << next.front().text.toStdString();
        }
    }
}

} // namespace
