// Turns a manual written in Markdown into an A4 PDF: a title page with the
// program's name and version, a contents page, every level-1 heading on a new
// page, pictures from a folder at one scale with their captions, page
// numbers, and bookmarks for every chapter and section. A paragraph set as a quote (a line
// beginning with "> ") is a formula shown centred on a line of its own;
// <sub> and <sup> set indices and powers. A numbered list starts at the
// number its text gives, and a code block stays whole on a page where it
// fits. An HTML comment shows nothing. The same text makes the same bytes:
// the file is dated by SOURCE_DATE_EPOCH when set, else by a fixed date.
//
//     markdown_pdf <manual.md> <pictures folder> <out.pdf> <program> <version>
//
// Fails (exit 1, message on stderr) when the text names a picture the folder
// does not hold, so a manual is never made without one of its pictures, when
// its numbered lists cannot be paired with the ones the reader made (naming
// the line of the text where they part), and when SOURCE_DATE_EPOCH is no date.

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QHashSeed>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr int kDpi = 300;
// The text layout measures image sizes in pixels of 1/96 inch.
constexpr double kLayoutDpi = 96.0;

// The largest a window's pixel (1/96 inch on the layout) is drawn: the scale
// at which the main windows fit the text width. A smaller window is drawn at
// this scale too, so its picture takes the room its content needs, and text
// reads at one size in every picture.
constexpr double kPictureScale = 0.55;

// Marks the block of a picture with a caption beneath.
constexpr int kCaptionedPicture = QTextFormat::UserProperty + 1;

const QString kBodyFamily = QStringLiteral("DejaVu Serif");
const QString kHeadingFamily = QStringLiteral("DejaVu Sans");

// A face of the manual. Letter spacing left at 100 per cent changes no
// width, yet it keeps the shaper from joining "fi", "fl" and "ff" into one
// glyph: a ligature reaches the text layer as a single character, and a
// reader's search or copy of "first" then finds nothing.
QFont face(const QString &family)
{
    QFont font(family);
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    return font;
}

// Every character of the text set letter by letter (see face), also where
// the reader gave it a font of its own, as code.
void setLetterByLetter(QTextDocument &doc)
{
    QTextCursor all(&doc);
    all.select(QTextCursor::Document);
    QTextCharFormat spacing;
    spacing.setFontLetterSpacingType(QFont::PercentageSpacing);
    spacing.setFontLetterSpacing(100);
    all.mergeCharFormat(spacing);
}

// A word with a hyphen inside ("pre-analysis", "Pre-JRW Plots") is never
// parted at that hyphen at the end of a line: a reader's text layer joins a
// line ending in a hyphen to the next without the hyphen, so a search or
// copy of the word as written would miss it. A word joiner after the hyphen
// keeps the word whole; it has no width and no glyph.
void keepHyphenatedWordsWhole(QTextDocument &doc)
{
    static const QRegularExpression inner(QStringLiteral("(?<=\\w)-(?=\\w)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    QTextCursor at(&doc);
    while (!(at = doc.find(inner, at)).isNull()) {
        at.clearSelection();
        at.insertText(QString(QChar(0x2060)));
    }
}

void fail(const QString &text)
{
    std::fprintf(stderr, "markdown_pdf: %s\n", qPrintable(text));
}

struct Picture
{
    int position = 0;
    int length = 0;
    QTextImageFormat format;
    bool aloneInBlock = false;
};

// Every image the text names, in reading order.
std::vector<Picture> picturesOf(const QTextDocument &doc)
{
    std::vector<Picture> found;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        int images = 0;
        bool otherText = false;
        const std::size_t first = found.size();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()) {
                found.push_back({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat(), false});
                ++images;
            } else if (!fragment.text().trimmed().isEmpty()) {
                otherText = true;
            }
        }
        if (images == 1 && !otherText)
            found[first].aloneInBlock = true;
    }
    return found;
}

void styleHeadings(QTextDocument &doc)
{
    bool first = true;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 0) {
            first = false;
            continue;
        }
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        // A new chapter starts a new page (the first one already does).
        if (level == 1 && !first)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        format.setTopMargin(level == 1 ? 0 : 14);
        format.setBottomMargin(level == 1 ? 14 : 6);
        cursor.setBlockFormat(format);
        cursor.select(QTextCursor::BlockUnderCursor);
        QTextCharFormat chars;
        chars.setFontFamilies({kHeadingFamily});
        chars.setForeground(QColor(0x1f, 0x3a, 0x5f));
        cursor.mergeCharFormat(chars);
        first = false;
    }
}

bool isCode(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    return format.hasProperty(QTextFormat::BlockCodeFence) || format.nonBreakableLines();
}

void spaceParagraphs(QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.headingLevel() != 0)
            continue;
        // Each line of a code block is a block: its lines stand close, with
        // room after the last.
        if (isCode(block)) {
            format.setTopMargin(0);
            format.setBottomMargin(block.next().isValid() && isCode(block.next()) ? 0 : 8);
            format.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
            QTextCursor(block).setBlockFormat(format);
            continue;
        }
        format.setLineHeight(118, QTextBlockFormat::ProportionalHeight);
        if (format.bottomMargin() < 6)
            format.setBottomMargin(6);
        QTextCursor(block).setBlockFormat(format);
    }
}

// An ordered list of the text: the number it starts at, the line it begins
// on (from 1), and the first word of its first item, to check it against the
// list the reader made of it.
struct OrderedList
{
    int start = 1;
    int line = 0;
    QString firstWord;
};

// An HTML comment the text holds as a block of its own: from its "<!--" to
// the end of its "-->" (or of its last line, where its container or the text
// ends first), as offsets into the text.
struct Comment
{
    qsizetype from = 0, to = 0;
};

// What the maker takes from the text itself, beside the reader.
struct TextScan
{
    std::vector<OrderedList> orderedLists;
    std::vector<Comment> comments;
};

// The first word of a text, pictures, link targets, tags and other markup
// left out.
QString firstWordOf(QString text)
{
    static const QRegularExpression markup(QStringLiteral("!\\[[^\\]]*\\]\\([^)]*\\)|\\]\\([^)]*\\)|<[^>]*>|&#?\\w+;"));
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    return word.match(text.remove(markup)).captured();
}

// A kind of HTML block: a line whose text starts with `start` begins one, and
// the first line (that one included) matching `end` ends it, or a blank line
// where there is no `end`. A tag alone on its line cannot break into a
// paragraph; the others can.
struct HtmlBlockKind
{
    QRegularExpression start, end;
    bool breaksParagraph = true;
    bool comment = false;
};

// The kind of HTML block a line's text (its indent left out) begins, or none.
const HtmlBlockKind *htmlBlockAt(const QString &text, bool inParagraph)
{
    constexpr auto anyCase = QRegularExpression::CaseInsensitiveOption;
    static const QString blockTags = QStringLiteral(
        "address|article|aside|base|basefont|blockquote|body|caption|center|col|colgroup|dd|details|dialog|dir|div|dl|"
        "dt|fieldset|figcaption|figure|footer|form|frame|frameset|h[1-6]|head|header|hr|html|iframe|legend|li|link|"
        "main|menu|menuitem|nav|noframes|ol|optgroup|option|p|param|section|source|summary|table|tbody|td|tfoot|th|"
        "thead|title|tr|track|ul");
    static const QString attribute =
        QStringLiteral("\\s+[A-Za-z_:][\\w.:-]*(?:\\s*=\\s*(?:[^\\s\"'=<>`]+|'[^']*'|\"[^\"]*\"))?");
    static const QString tag =
        QStringLiteral("^(?:<[A-Za-z][A-Za-z0-9-]*(?:%1)*\\s*/?>|</[A-Za-z][A-Za-z0-9-]*\\s*>)\\s*$").arg(attribute);
    static const std::vector<HtmlBlockKind> kinds{
        {QRegularExpression(QStringLiteral("^<(?:script|pre|style|textarea)(?:\\s|>|$)"), anyCase),
         QRegularExpression(QStringLiteral("</(?:script|pre|style|textarea)>"), anyCase)},
        {QRegularExpression(QStringLiteral("^<!--")), QRegularExpression(QStringLiteral("-->")), true, true},
        {QRegularExpression(QStringLiteral("^<\\?")), QRegularExpression(QStringLiteral("\\?>"))},
        {QRegularExpression(QStringLiteral("^<![A-Za-z]")), QRegularExpression(QStringLiteral(">"))},
        {QRegularExpression(QStringLiteral("^<!\\[CDATA\\[")), QRegularExpression(QStringLiteral("\\]\\]>"))},
        {QRegularExpression(QStringLiteral("^</?(?:%1)(?:\\s|/?>|$)").arg(blockTags), anyCase), {}},
        {QRegularExpression(tag), {}, false},
    };
    for (const HtmlBlockKind &kind : kinds)
        if ((kind.breaksParagraph || !inParagraph) && kind.start.match(text).hasMatch())
            return &kind;
    return nullptr;
}

// The ordered lists of the text in reading order, each with the number it
// starts at: the Markdown reader of this Qt numbers every list from 1, and a
// walk-through numbers its steps on across sections. Lists are told apart as
// the reader tells them: an item of the same kind at the indent of an open
// list's items goes on with that list; text after a blank line, left of an
// item's text, ends it; a list that does not start at 1 cannot break into a
// paragraph (its line goes on with the paragraph); code and HTML blocks hold
// no list. Also where the text's HTML comments are.
TextScan scanText(const QString &markdown)
{
    struct Open
    {
        QChar marker;    // '.' or ')' for an ordered list, the bullet for another
        int content = 0; // the column the text of its last item begins at
    };
    // An HTML block being read: what ends it, and the column its container's
    // text begins at (a line left of it ends the container, and the block).
    struct Html
    {
        const HtmlBlockKind *kind = nullptr;
        int base = 0;
        qsizetype commentFrom = -1;
    };
    static const QRegularExpression item(QStringLiteral("^( *)(?:(\\d{1,9})([.)])|([-+*]))(?:( +)(.*))?$"));
    static const QRegularExpression quote(QStringLiteral("^ {0,3}> ?"));
    static const QRegularExpression fence(QStringLiteral("^ *(`{3,}|~{3,})"));
    static const QRegularExpression heading(QStringLiteral("^ {0,3}#{1,6}( |$)"));
    static const QRegularExpression rule(QStringLiteral("^ {0,3}([-*_])( *\\1){2,} *$"));
    const QString commentEnd = QStringLiteral("-->");
    std::vector<Open> open;
    TextScan scan;
    bool blankBefore = true, paragraph = false;
    int quoteDepth = 0;
    QString closingFence;
    Html html;
    qsizetype lineStart = 0, previousEnd = 0;
    // Ends the HTML block being read, a comment at `to`.
    const auto endHtml = [&](qsizetype to) {
        if (html.commentFrom >= 0)
            scan.comments.push_back({html.commentFrom, to});
        html = {};
        paragraph = false;
    };
    // Starts an HTML block at a line's text, which may end it too.
    const auto startHtml = [&](const HtmlBlockKind *kind, int base, const QString &text, const QString &raw) {
        html = {kind, base, -1};
        qsizetype from = 0;
        if (kind->comment) {
            from = raw.indexOf(QStringLiteral("<!--"));
            html.commentFrom = lineStart + from;
        }
        if (!kind->end.pattern().isEmpty() && kind->end.match(text).hasMatch())
            endHtml(kind->comment ? lineStart + raw.indexOf(commentEnd, from) + commentEnd.size() : 0);
        paragraph = false;
    };
    const QStringList lines = markdown.split(QLatin1Char('\n'));
    for (qsizetype number = 0; number < lines.size();
         previousEnd = lineStart + lines[number].size(), lineStart += lines[number].size() + 1, ++number) {
        const QString &raw = lines[number];
        QString line = raw;
        line.replace(QLatin1Char('\t'), QStringLiteral("    ")).remove(QLatin1Char('\r'));
        // A quote holds lists of its own.
        int depth = 0;
        for (QRegularExpressionMatch q = quote.match(line); q.hasMatch(); q = quote.match(line), ++depth)
            line.remove(0, q.capturedLength());
        if (depth != quoteDepth) {
            quoteDepth = depth;
            open.clear();
            if (html.kind)
                endHtml(previousEnd);
            paragraph = false;
        }
        if (!closingFence.isEmpty()) {
            if (line.trimmed().startsWith(closingFence))
                closingFence.clear();
            continue;
        }
        const bool blank = line.trimmed().isEmpty();
        int indent = 0;
        while (indent < line.size() && line[indent] == QLatin1Char(' '))
            ++indent;
        if (html.kind) {
            if (!blank && indent < html.base) {
                endHtml(previousEnd);
            } else if (html.kind->end.pattern().isEmpty()) {
                if (!blank)
                    continue;
                endHtml(0);
            } else {
                if (html.kind->end.match(line).hasMatch()) {
                    endHtml(html.kind->comment ? lineStart + raw.indexOf(commentEnd) + commentEnd.size() : 0);
                    blankBefore = false;
                }
                continue;
            }
        }
        if (blank) {
            blankBefore = true;
            paragraph = false;
            continue;
        }
        // The open lists whose items hold the line by its indent.
        std::size_t inside = 0;
        while (inside < open.size() && indent >= open[inside].content)
            ++inside;
        const int base = inside == 0 ? 0 : open[inside - 1].content;
        const bool wasBlank = std::exchange(blankBefore, false);
        const QRegularExpressionMatch m = item.match(line);
        if (m.hasMatch() && !rule.match(line).hasMatch() && indent - base < 4) {
            const bool ordered = m.capturedLength(2) > 0;
            const QChar marker = ordered ? m.captured(3).front() : m.captured(4).front();
            const QString itemText = m.captured(6);
            const int gap = int(m.capturedLength(5));
            const int content =
                indent + int(ordered ? m.capturedLength(2) + 1 : 1) + (itemText.isEmpty() || gap > 4 ? 1 : gap);
            // An item's text may begin with an HTML block.
            const HtmlBlockKind *itemHtml = gap > 4 ? nullptr : htmlBlockAt(itemText, false);
            if (inside < open.size() && open[inside].marker == marker) {
                // The next item of an open list.
                open.resize(inside + 1);
                open[inside].content = content;
                paragraph = !itemText.isEmpty();
                if (itemHtml)
                    startHtml(itemHtml, content, itemText, raw);
                continue;
            }
            const int start = ordered ? m.captured(2).toInt() : 1;
            if (!paragraph || (start == 1 && !itemText.isEmpty())) {
                open.resize(inside);
                open.push_back({marker, content});
                if (ordered)
                    scan.orderedLists.push_back({start, int(number) + 1, firstWordOf(itemText)});
                paragraph = !itemText.isEmpty();
                if (itemHtml)
                    startHtml(itemHtml, content, itemText, raw);
                continue;
            }
            // Not a list: the paragraph goes on.
        }
        const QRegularExpressionMatch f = fence.match(line);
        const HtmlBlockKind *htmlKind = indent - base < 4 ? htmlBlockAt(line.mid(indent), paragraph) : nullptr;
        const bool block =
            f.hasMatch() || heading.match(line).hasMatch() || rule.match(line).hasMatch() || htmlKind;
        if (wasBlank || block)
            open.resize(inside);
        else if (paragraph)
            continue; // a line of the paragraph above, wherever it begins
        if (f.hasMatch())
            closingFence = f.captured(1);
        if (htmlKind) {
            startHtml(htmlKind, base, line.mid(indent), raw);
            continue;
        }
        // Indented code starts no paragraph.
        paragraph = !block && indent - base < 4;
    }
    if (html.kind)
        endHtml(markdown.size());
    return scan;
}

// The text as the reader is given it: each HTML comment block empty. This
// Qt's reader takes an HTML block line by line, and shows the lines of a
// comment after its first as text.
QString withoutComments(QString markdown, const std::vector<Comment> &comments)
{
    for (auto it = comments.rbegin(); it != comments.rend(); ++it)
        markdown.replace(it->from, it->to - it->from, QStringLiteral("<!-- -->"));
    return markdown;
}

// Where the lists of the document and the text do not pair up: the line of
// the text it concerns (0 for none) and what is wrong.
struct Mismatch
{
    int line = 0;
    QString reason;
};

// Lists that start past 1 get their numbers as text, hanging as a list's do.
// Each list of the document is the one of the text at its place in reading
// order, so lists whose items read alike keep their own numbers. False, with
// where and why, when the lists of the document and the text do not pair up.
bool numberLists(QTextDocument &doc, const std::vector<OrderedList> &written, QPaintDevice *device,
                 Mismatch *mismatch)
{
    std::vector<QTextList *> lists;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextList *list = block.textList();
        // The numbered styles are the ones from decimal on.
        if (list && list->itemNumber(block) == 0 && list->format().style() <= QTextListFormat::ListDecimal)
            lists.push_back(list);
    }
    // The first list that is not the text's names the place.
    const QString counts =
        QStringLiteral("the text has %1 numbered lists, its reading %2").arg(written.size()).arg(lists.size());
    for (std::size_t l = 0; l < std::max(lists.size(), written.size()); ++l) {
        if (l == lists.size()) {
            *mismatch = {written[l].line, QStringLiteral("the reading has no numbered list here (%1)").arg(counts)};
            return false;
        }
        const QString first = lists[l]->item(0).text();
        if (l == written.size()) {
            const QString extra =
                QStringLiteral("the reading has a numbered list beginning \"%1\"").arg(first.left(60));
            *mismatch = written.empty() ? Mismatch{0, QStringLiteral("%1 (%2)").arg(extra, counts)}
                                        : Mismatch{written.back().line,
                                                   QStringLiteral("%1 after this one (%2)").arg(extra, counts)};
            return false;
        }
        if (!written[l].firstWord.isEmpty() && firstWordOf(first) != written[l].firstWord) {
            *mismatch = {written[l].line,
                         QStringLiteral("the reading's numbered list in the place of this one begins \"%1\"")
                             .arg(first.left(60))};
            return false;
        }
    }
    const QFontMetricsF metrics(doc.defaultFont(), device);
    for (std::size_t l = 0; l < lists.size(); ++l) {
        QTextList *list = lists[l];
        if (written[l].start == 1)
            continue;
        const int indent = list->format().indent();
        const QString suffix = list->format().numberSuffix().isEmpty() ? QStringLiteral(".")
                                                                       : list->format().numberSuffix();
        std::vector<QTextBlock> items;
        for (int i = 0; i < list->count(); ++i)
            items.push_back(list->item(i));
        for (std::size_t i = 0; i < items.size(); ++i) {
            const QString number = QString::number(written[l].start + int(i)) + suffix + QLatin1Char(' ');
            list->remove(items[i]);
            QTextCursor cursor(items[i]);
            QTextBlockFormat format = items[i].blockFormat();
            format.setIndent(indent);
            format.setTextIndent(-metrics.horizontalAdvance(number));
            cursor.setBlockFormat(format);
            cursor.movePosition(QTextCursor::StartOfBlock);
            cursor.insertText(number);
        }
    }
    return true;
}

// The page a position of the laid-out text lies on.
int pageAt(const QTextDocument &doc, double y) { return int(y / doc.pageSize().height()); }

// Where a line of a block starts on the laid-out pages. Pagination moves
// lines, not the block, so a block that begins at a page foot may have its
// first line on the next page.
double lineTop(const QTextDocument &doc, const QTextBlock &block, int line)
{
    return doc.documentLayout()->blockBoundingRect(block).top() + block.layout()->lineAt(line).y();
}

double firstLineTop(const QTextDocument &doc, const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return doc.documentLayout()->blockBoundingRect(block).top();
    return lineTop(doc, block, 0);
}

// Where the text of a table cell begins and ends on the laid-out pages.
std::pair<double, double> cellTextSpan(const QTextDocument &doc, const QTextTableCell &cell)
{
    double top = std::numeric_limits<double>::max(), bottom = std::numeric_limits<double>::lowest();
    for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid(); block = block.next()) {
        if (block.position() > cell.lastCursorPosition().position())
            break;
        const QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() == 0)
            continue;
        top = std::min(top, lineTop(doc, block, 0));
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        bottom = std::max(bottom, lineTop(doc, block, layout->lineCount() - 1) + last.height());
    }
    return {top, bottom};
}

std::vector<QTextTable *> tablesOf(QTextFrame *frame)
{
    std::vector<QTextTable *> found;
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            found.push_back(table);
        const std::vector<QTextTable *> inner = tablesOf(child);
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}

// A table row is not parted across a page break: the layout moves a row to
// the next page only when no cell's first line fits on this one, so the row
// above is lengthened to the page's foot; where that row is the heading, the
// table starts the next page. A row taller than most of a page is parted.
// Returns whether anything moved.
bool keepRowsWhole(QTextDocument &doc)
{
    const double pageHeight = doc.pageSize().height();
    bool movedAny = false;
    for (int pass = 0; pass < 1000; ++pass) {
        bool moved = false;
        for (QTextTable *table : tablesOf(doc.rootFrame())) {
            const int headings = table->format().headerRowCount();
            for (int r = std::max(1, headings); r < table->rows() && !moved; ++r) {
                double top = std::numeric_limits<double>::max(), bottom = std::numeric_limits<double>::lowest();
                for (int c = 0; c < table->columns(); ++c) {
                    const auto [cellTop, cellBottom] = cellTextSpan(doc, table->cellAt(r, c));
                    top = std::min(top, cellTop);
                    bottom = std::max(bottom, cellBottom);
                }
                if (top > bottom || pageAt(doc, top) == pageAt(doc, bottom - 1) || bottom - top >= pageHeight * 0.9)
                    continue;
                if (r == headings) {
                    // The heading of the text above goes along.
                    const QTextBlock before = table->cellAt(0, 0).firstCursorPosition().block().previous();
                    if (before.isValid() && before.blockFormat().headingLevel() > 1) {
                        QTextBlockFormat format = before.blockFormat();
                        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                            continue;
                        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                        QTextCursor(before).setBlockFormat(format);
                    } else {
                        QTextTableFormat format = table->format();
                        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                            continue;
                        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                        table->setFormat(format);
                    }
                    moved = true;
                    break;
                }
                // Past the foot by what the row's first lines need.
                const double extra = (pageAt(doc, top) + 1) * pageHeight - top + 2;
                for (int c = 0; c < table->columns(); ++c) {
                    QTextTableCell above = table->cellAt(r - 1, c);
                    QTextTableCellFormat format = above.format().toTableCellFormat();
                    format.setBottomPadding(format.bottomPadding() + extra * kLayoutDpi / kDpi);
                    above.setFormat(format);
                }
                moved = true;
            }
            if (moved)
                break;
        }
        if (!moved)
            return movedAny;
        movedAny = true;
        doc.markContentsDirty(0, doc.characterCount());
    }
    return movedAny;
}

// A paragraph that runs over a page break becomes two, parted where the page
// breaks: the text layout draws the line above its clip as well, so a page
// would carry the last line of the page before in its text, unseen.
void partAtPageBreaks(QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() < 2)
            continue;
        int at = -1;
        for (int i = 1; i < layout->lineCount() && at < 0; ++i)
            if (pageAt(doc, lineTop(doc, block, i)) != pageAt(doc, lineTop(doc, block, i - 1)))
                at = i;
        if (at < 0)
            continue;
        const int position = block.position() + layout->lineAt(at).textStart();
        QTextBlockFormat before = block.blockFormat();
        QTextBlockFormat after = before;
        before.setBottomMargin(0);
        after.setTopMargin(0);
        after.setTextIndent(0);
        after.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        after.setProperty(kCaptionedPicture, false);
        QTextList *list = block.textList();
        QTextCursor cursor(&doc);
        cursor.setPosition(position);
        cursor.insertBlock(after, cursor.charFormat());
        // The rest of a list item hangs under the item's text, unnumbered.
        if (list) {
            list->remove(cursor.block());
            QTextBlockFormat hanging = cursor.blockFormat();
            hanging.setIndent(list->format().indent());
            cursor.setBlockFormat(hanging);
        }
        QTextCursor(block).setBlockFormat(before);
        doc.markContentsDirty(block.position(), doc.characterCount() - block.position());
    }
}

// Where the last line of a block ends on the laid-out pages.
double lastLineBottom(const QTextDocument &doc, const QTextBlock &block)
{
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return doc.documentLayout()->blockBoundingRect(block).bottom();
    const int last = layout->lineCount() - 1;
    return lineTop(doc, block, last) + layout->lineAt(last).height();
}

// A heading is not left alone at the foot of a page, nor a caption parted from
// its picture, nor a code block parted where it would fit on one page (a copy
// of it would take the page's foot line along): such a heading, picture or
// code block starts the next page. (A table's heading row goes with its first
// row to the next page by itself.) Needs the document laid out in pages.
// Returns whether anything moved.
bool keepTogether(QTextDocument &doc)
{
    bool movedAny = false;
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    const auto pageOf = [&](double y) { return pageAt(doc, y); };
    // One block at a time, each time laid out afresh: a page break moves all
    // that follows.
    QTextBlock from = doc.begin();
    for (;;) {
        QTextBlock parted;
        for (QTextBlock block = from; block.isValid() && !parted.isValid(); block = block.next()) {
            const QTextBlock next = block.next();
            // Each line of a code block is a block of its own.
            if (isCode(block) && !(block.previous().isValid() && isCode(block.previous()))
                && !(block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) {
                QTextBlock last = block;
                while (last.next().isValid() && isCode(last.next()))
                    last = last.next();
                const double top = firstLineTop(doc, block), bottom = lastLineBottom(doc, last);
                if (pageOf(top) != pageOf(bottom - 1) && bottom - top < doc.pageSize().height())
                    parted = block;
                continue;
            }
            const bool heading = block.blockFormat().headingLevel() > 1;
            const bool picture = block.blockFormat().boolProperty(kCaptionedPicture);
            if ((!heading && !picture) || !next.isValid())
                continue;
            const QRectF own = layout->blockBoundingRect(block);
            const QRectF following = layout->blockBoundingRect(next);
            // A heading keeps two lines of what follows; a picture its caption.
            double needed = following.height();
            if (heading && next.layout() && next.layout()->lineCount() > 2)
                needed = next.layout()->lineAt(1).rect().bottom() + next.blockFormat().topMargin();
            if (pageOf(own.top()) != pageOf(following.top() + needed - 1))
                parted = block;
        }
        if (!parted.isValid())
            return movedAny;
        movedAny = true;
        QTextBlockFormat format = parted.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(parted).setBlockFormat(format);
        doc.markContentsDirty(parted.position(), doc.characterCount() - parted.position());
        from = parted.next();
    }
}

// A quoted paragraph is a formula: centred on its own line, no quote indent.
void centreFormulas(QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.intProperty(QTextFormat::BlockQuoteLevel) == 0)
            continue;
        format.clearProperty(QTextFormat::BlockQuoteLevel);
        format.setAlignment(Qt::AlignHCenter);
        format.setLeftMargin(0);
        format.setRightMargin(0);
        format.setIndent(0);
        format.setTopMargin(4);
        format.setBottomMargin(10);
        QTextCursor(block).setBlockFormat(format);
    }
}

struct Heading
{
    int level = 0;
    QString title;
    int page = 0;    // page of the laid-out text, from 0
    double top = 0;  // from the top of that page, in device pixels
};

// The chapters and sections, with the page each begins on.
std::vector<Heading> headingsOf(const QTextDocument &doc)
{
    std::vector<Heading> found;
    const double pageHeight = doc.pageSize().height();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level < 1 || level > 2)
            continue;
        const double top = firstLineTop(doc, block);
        const int page = pageAt(doc, top);
        // The word joiners of keepHyphenatedWordsWhole stay out of the bookmarks.
        found.push_back({level, block.text().remove(QChar(0x2060)).simplified(), page, top - page * pageHeight});
    }
    return found;
}

// The contents: every chapter and its sections with the number of the page
// it begins on, the number set flush right.
void makeContents(QTextDocument &contents, const std::vector<Heading> &headings, int firstBodyNumber)
{
    contents.clear();
    QTextCursor cursor(&contents);
    QTextBlockFormat title;
    title.setBottomMargin(10);
    QTextCharFormat titleChars;
    QFont titleFont = face(kHeadingFamily);
    titleFont.setPointSizeF(20);
    titleFont.setBold(true);
    titleChars.setFont(titleFont);
    titleChars.setForeground(QColor(0x1f, 0x3a, 0x5f));
    cursor.setBlockFormat(title);
    cursor.setCharFormat(titleChars);
    cursor.insertText(QStringLiteral("Contents"));

    // Left margins are in pixels of the page, top margins and tab positions
    // in pixels of 1/96 inch.
    const double width = contents.pageSize().width();
    for (const Heading &heading : headings) {
        const double indent = heading.level == 1 ? 0 : kDpi * 0.2;
        QTextBlockFormat line;
        line.setTabPositions({QTextOption::Tab((width - indent) * kLayoutDpi / kDpi - 1, QTextOption::RightTab)});
        QTextCharFormat chars;
        QFont font = face(heading.level == 1 ? kHeadingFamily : kBodyFamily);
        font.setPointSizeF(heading.level == 1 ? 10 : 9);
        font.setBold(heading.level == 1);
        chars.setFont(font);
        line.setTopMargin(heading.level == 1 ? 5 : 0);
        line.setLeftMargin(indent);
        cursor.insertBlock(line, chars);
        cursor.insertText(heading.title + QLatin1Char('\t') + QString::number(firstBodyNumber + heading.page));
    }
}

// Draws pages of a laid-out document, each line on its own page only: a line
// drawn outside the page's clip would not show, yet a reader's search and
// copy would find it in the text. No paragraph may run over a page break
// (partAtPageBreaks).
void drawPages(QPainter &painter, QPdfWriter &writer, QTextDocument &doc, const QSizeF &textPage,
               const std::function<void(int)> &footer)
{
    const int pages = doc.pageCount();
    for (int page = 0; page < pages; ++page) {
        writer.newPage();
        painter.save();
        const QRectF clip(0, page * textPage.height(), textPage.width(), textPage.height());
        painter.translate(0, -clip.top());
        QAbstractTextDocumentLayout::PaintContext context;
        // The layout draws every line that touches the clip, also one that
        // only meets its edge: keep clear of both edges.
        context.clip = clip.adjusted(0, 0.5, 0, -0.5);
        context.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(clip.adjusted(0, 0, 0, -4));
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        footer(page);
    }
}

struct Bookmark
{
    int level = 1;
    QString title;
    int pageIndex = 0; // page of the PDF, from 0
    double top = 0;    // points from the foot of the page, as PDF counts
};

QByteArray pdfText(const QString &text)
{
    // UTF-16 with a byte-order mark, written in hex, so that any character
    // of a title comes through.
    QByteArray utf16("\xFE\xFF");
    for (const QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

// The value of a key of a PDF dictionary that is an object reference or a
// number ("/Root 2 0 R" gives 2).
int pdfNumber(const QByteArray &dictionary, const char *key)
{
    const QRegularExpression find(QStringLiteral("/%1\\s+(\\d+)").arg(QLatin1String(key)));
    const QRegularExpressionMatch m = find.match(QString::fromLatin1(dictionary));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text between "N 0 obj" and "endobj" of the object the file defines
// last (an update of the file may define an object again).
QByteArray pdfObject(const QByteArray &file, int number)
{
    const QByteArray head = QByteArray::number(number) + " 0 obj";
    qsizetype at = file.size();
    for (;;) {
        at = file.lastIndexOf(head, at - 1);
        if (at < 0)
            return {};
        if (at == 0 || file[at - 1] == '\n' || file[at - 1] == '\r')
            break;
    }
    const qsizetype start = at + head.size();
    const qsizetype end = file.indexOf("endobj", start);
    return end < 0 ? QByteArray() : file.mid(start, end - start).trimmed();
}

// Adds bookmarks to a finished PDF as an update appended to the file (the
// file's own objects stay as they are): the outline objects, the catalog
// again with the outline and a request to show it, and a cross-reference
// section for them that points back to the file's own.
bool appendOutline(const QString &path, const std::vector<Bookmark> &bookmarks, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray pdf = file.readAll();
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startxrefAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startxrefAt < trailerAt) {
        *error = QStringLiteral("the PDF has no trailer");
        return false;
    }
    const QByteArray trailer = pdf.mid(trailerAt, startxrefAt - trailerAt);
    const qsizetype previousXref = pdf.mid(startxrefAt + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong();
    const int size = pdfNumber(trailer, "Size");
    const int root = pdfNumber(trailer, "Root");
    const int info = pdfNumber(trailer, "Info");
    const QByteArray catalog = pdfObject(pdf, root);
    const QByteArray pagesObject = pdfObject(pdf, pdfNumber(catalog, "Pages"));
    const qsizetype kidsAt = pagesObject.indexOf("/Kids");
    if (size <= 0 || root < 0 || !catalog.endsWith(">>") || kidsAt < 0 || previousXref <= 0) {
        *error = QStringLiteral("the PDF is not laid out as expected");
        return false;
    }
    const qsizetype kidsEnd = pagesObject.indexOf(']', kidsAt);
    std::vector<int> pages;
    static const QRegularExpression reference(QStringLiteral("(\\d+)\\s+0\\s+R"));
    for (const QRegularExpressionMatch &m :
         reference.globalMatch(QString::fromLatin1(pagesObject.mid(kidsAt, kidsEnd - kidsAt))))
        pages.push_back(m.captured(1).toInt());
    for (const Bookmark &b : bookmarks) {
        if (b.pageIndex < 0 || b.pageIndex >= int(pages.size())) {
            *error = QStringLiteral("a bookmark points past the last page");
            return false;
        }
    }

    // Objects: the outline's root at `size`, then one per bookmark.
    const int outlineRoot = size;
    const int n = int(bookmarks.size());
    const auto objectOf = [&](int i) { return outlineRoot + 1 + i; };
    std::vector<int> parent(n, -1), first(n, -1), last(n, -1), prev(n, -1), next(n, -1), children(n, 0);
    int topFirst = -1, topLast = -1, topCount = 0;
    std::vector<int> lastAtLevel; // the last bookmark seen at each level
    for (int i = 0; i < n; ++i) {
        const int level = std::max(1, bookmarks[i].level);
        lastAtLevel.resize(std::min<std::size_t>(lastAtLevel.size(), level - 1));
        const int up = lastAtLevel.empty() ? -1 : lastAtLevel.back();
        parent[i] = up;
        int &firstOf = up < 0 ? topFirst : first[up];
        int &lastOf = up < 0 ? topLast : last[up];
        if (lastOf >= 0) {
            next[lastOf] = i;
            prev[i] = lastOf;
        } else {
            firstOf = i;
        }
        lastOf = i;
        if (up < 0)
            ++topCount;
        else
            ++children[up];
        lastAtLevel.push_back(i);
    }

    QByteArray update = "\n";
    std::vector<std::pair<int, qsizetype>> offsets;
    const qsizetype base = pdf.size();
    const auto begin = [&](int object) {
        offsets.emplace_back(object, base + update.size());
        update += QByteArray::number(object) + " 0 obj\n";
    };
    begin(outlineRoot);
    update += "<<\n/Type /Outlines\n";
    if (topFirst >= 0)
        update += "/First " + QByteArray::number(objectOf(topFirst)) + " 0 R\n/Last "
                  + QByteArray::number(objectOf(topLast)) + " 0 R\n";
    update += "/Count " + QByteArray::number(topCount) + "\n>>\nendobj\n";
    for (int i = 0; i < n; ++i) {
        const Bookmark &b = bookmarks[i];
        begin(objectOf(i));
        update += "<<\n/Title " + pdfText(b.title) + "\n/Parent "
                  + QByteArray::number(parent[i] < 0 ? outlineRoot : objectOf(parent[i])) + " 0 R\n";
        if (prev[i] >= 0)
            update += "/Prev " + QByteArray::number(objectOf(prev[i])) + " 0 R\n";
        if (next[i] >= 0)
            update += "/Next " + QByteArray::number(objectOf(next[i])) + " 0 R\n";
        if (first[i] >= 0)
            // Sections are shown folded under their chapter.
            update += "/First " + QByteArray::number(objectOf(first[i])) + " 0 R\n/Last "
                      + QByteArray::number(objectOf(last[i])) + " 0 R\n/Count -" + QByteArray::number(children[i])
                      + "\n";
        update += "/Dest [" + QByteArray::number(pages[b.pageIndex]) + " 0 R /XYZ 0 "
                  + QByteArray::number(b.top, 'f', 2) + " 0]\n>>\nendobj\n";
    }
    begin(root);
    update += catalog.left(catalog.size() - 2).trimmed() + "\n/Outlines " + QByteArray::number(outlineRoot)
              + " 0 R\n/PageMode /UseOutlines\n>>\nendobj\n";

    std::sort(offsets.begin(), offsets.end());
    const qsizetype xrefAt = base + update.size();
    update += "xref\n";
    for (std::size_t i = 0; i < offsets.size();) {
        std::size_t j = i;
        while (j + 1 < offsets.size() && offsets[j + 1].first == offsets[j].first + 1)
            ++j;
        update += QByteArray::number(offsets[i].first) + ' ' + QByteArray::number(qsizetype(j - i + 1)) + '\n';
        for (std::size_t k = i; k <= j; ++k)
            update += QByteArray::number(offsets[k].second).rightJustified(10, '0') + " 00000 n \n";
        i = j + 1;
    }
    update += "trailer\n<<\n/Size " + QByteArray::number(objectOf(n - 1) + 1) + "\n/Root "
              + QByteArray::number(root) + " 0 R\n";
    if (info >= 0)
        update += "/Info " + QByteArray::number(info) + " 0 R\n";
    update += "/Prev " + QByteArray::number(previousXref) + "\n>>\nstartxref\n" + QByteArray::number(xrefAt)
              + "\n%%EOF\n";
    if (!file.seek(pdf.size()) || file.write(update) != update.size() || !file.flush()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// The date a manual is made on: the one the build gives in
// SOURCE_DATE_EPOCH (seconds since 1970, as a commit's date), else the same
// fixed one every time, so that two builds of one commit make the same
// bytes. False, with the reason, when the given value is no such date.
bool creationDate(QDateTime *date, QString *error)
{
    const QByteArray given = qgetenv("SOURCE_DATE_EPOCH").trimmed();
    if (given.isEmpty()) {
        *date = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
        return true;
    }
    static const QRegularExpression digits(QStringLiteral("^\\d{1,12}$"));
    *date = QDateTime::fromSecsSinceEpoch(given.toLongLong(), Qt::UTC);
    // A PDF date has four digits for the year.
    if (!digits.match(QString::fromLatin1(given)).hasMatch() || date->date().year() > 9999) {
        *error = QStringLiteral("SOURCE_DATE_EPOCH is \"%1\", not a number of seconds since 1970")
                     .arg(QString::fromLatin1(given));
        return false;
    }
    return true;
}

// Puts the manual's date in place of the clock's time the PDF writer gave
// as its creation date. The text keeps its length (blanks after it where it
// was longer), so every byte offset of the file stays right.
bool setCreationDate(const QString &path, const QDateTime &date, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray pdf = file.readAll();
    const QByteArray key = "/CreationDate (";
    const qsizetype at = pdf.indexOf(key);
    const qsizetype end = at < 0 ? -1 : pdf.indexOf(')', at + key.size());
    const QByteArray written = "D:" + date.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
    if (end < 0 || end + 1 - (at + key.size()) < written.size()) {
        *error = QStringLiteral("the PDF has no creation date to replace");
        return false;
    }
    const QByteArray replaced = written.leftJustified(end + 1 - (at + key.size()), ' ');
    if (!file.seek(at + key.size()) || file.write(replaced) != replaced.size() || !file.flush()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// Tables with thin single rules and some room in the cells.
void styleTables(QTextFrame *frame)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child)) {
            QTextTableFormat format = table->format();
            format.setBorderCollapse(true);
            format.setBorder(1);
            format.setBorderBrush(QColor(0x88, 0x88, 0x88));
            format.setCellSpacing(0);
            format.setCellPadding(3);
            format.setTopMargin(4);
            format.setBottomMargin(10);
            // The first row of a Markdown table is its heading: it is drawn
            // again at the top of every page the table runs on to, and goes
            // to the next page with the first row where that row does not fit.
            if (table->rows() > 1)
                format.setHeaderRowCount(1);
            table->setFormat(format);
        }
        styleTables(child);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The same text makes the same bytes: the order the PDF writer gives its
    // fonts follows the order of a hash, which a seed of its own per process
    // would shuffle, and the writer's creation time is given in UTC, so the
    // date put in its place (setCreationDate) has one length everywhere.
    QHashSeed::setDeterministicGlobalSeed();
    qputenv("TZ", "UTC");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        fail(QStringLiteral("usage: markdown_pdf <manual.md> <pictures folder> <out.pdf> <program> <version>"));
        return 2;
    }
    const QString sourcePath = args[1];
    const QDir pictures(args[2]);
    const QString outPath = args[3];
    const QString program = args[4];
    const QString version = args[5];
    QDateTime made;
    QString dateError;
    if (!creationDate(&made, &dateError)) {
        fail(dateError);
        return 1;
    }

    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1: %2").arg(sourcePath, source.errorString()));
        return 1;
    }
    const QString markdown = QString::fromUtf8(source.readAll());

    QTextDocument doc;
    QFont body = face(kBodyFamily);
    body.setPointSizeF(10);
    doc.setDefaultFont(body);
    const TextScan text = scanText(markdown);
    doc.setMarkdown(withoutComments(markdown, text.comments), QTextDocument::MarkdownDialectGitHub);
    setLetterByLetter(doc);
    keepHyphenatedWordsWhole(doc);
    doc.setDocumentMargin(0);

    if (!QDir().mkpath(QFileInfo(outPath).absolutePath())) {
        fail(QStringLiteral("cannot make the folder of %1").arg(QDir::toNativeSeparators(outPath)));
        return 1;
    }
    QPdfWriter writer(outPath + QStringLiteral(".part"));
    writer.setResolution(kDpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 18, 20, 16), QPageLayout::Millimeter);
    writer.setTitle(program + QStringLiteral(" manual"));
    writer.setCreator(program + QStringLiteral(" ") + version);
    doc.documentLayout()->setPaintDevice(&writer);
    Mismatch mismatch;
    if (!numberLists(doc, text.orderedLists, &writer, &mismatch)) {
        const QString where = mismatch.line > 0 ? QStringLiteral(":%1").arg(mismatch.line) : QString();
        fail(QStringLiteral("%1%2: %3").arg(QDir::toNativeSeparators(sourcePath), where, mismatch.reason));
        return 1;
    }

    const QRect paintRect = writer.pageLayout().paintRectPixels(kDpi);
    const double footerHeight = kDpi * 0.35;
    const QSizeF textPage(paintRect.width(), paintRect.height() - footerHeight);
    const double textWidth96 = textPage.width() * kLayoutDpi / kDpi;
    const double textHeight96 = textPage.height() * kLayoutDpi / kDpi;

    styleHeadings(doc);
    spaceParagraphs(doc);
    styleTables(doc.rootFrame());

    // Pictures: every one named must be there; each is shown at one scale
    // or, when wider, at the text width, centred, its caption beneath.
    const std::vector<Picture> named = picturesOf(doc);
    QStringList missing;
    for (const Picture &picture : named) {
        const QString name = picture.format.name();
        const QString file = pictures.filePath(name);
        QImage image(file);
        if (image.isNull()) {
            if (!missing.contains(QDir::toNativeSeparators(file)))
                missing << QDir::toNativeSeparators(file);
            continue;
        }
        doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
    }
    if (!missing.isEmpty()) {
        for (const QString &file : missing)
            fail(QStringLiteral("%1 names the picture %2, which is missing or unreadable")
                     .arg(QDir::toNativeSeparators(sourcePath), file));
        return 1;
    }
    // Back to front, so that inserted captions move no position still to come.
    for (auto it = named.rbegin(); it != named.rend(); ++it) {
        const QImage image = doc.resource(QTextDocument::ImageResource, QUrl(it->format.name())).value<QImage>();
        double scale = kPictureScale;
        scale = std::min(scale, textWidth96 / image.width());
        scale = std::min(scale, textHeight96 * 0.7 / image.height());
        QTextImageFormat format = it->format;
        format.setWidth(image.width() * scale);
        format.setHeight(image.height() * scale);
        QTextCursor cursor(&doc);
        cursor.setPosition(it->position);
        cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
        if (!it->aloneInBlock)
            continue;
        QTextBlockFormat centred = cursor.blockFormat();
        centred.setAlignment(Qt::AlignHCenter);
        centred.setTopMargin(8);
        centred.setBottomMargin(2);
        centred.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
        cursor.setBlockFormat(centred);
        const QString caption = it->format.property(QTextFormat::ImageAltText).toString().trimmed();
        if (caption.isEmpty())
            continue;
        QTextBlockFormat marked = cursor.blockFormat();
        marked.setProperty(kCaptionedPicture, true);
        cursor.setBlockFormat(marked);
        cursor.movePosition(QTextCursor::EndOfBlock);
        QTextBlockFormat captionBlock;
        captionBlock.setAlignment(Qt::AlignHCenter);
        captionBlock.setBottomMargin(12);
        QTextCharFormat captionChars;
        QFont captionFont = face(kHeadingFamily);
        captionFont.setPointSizeF(9);
        captionFont.setItalic(true);
        captionChars.setFont(captionFont);
        cursor.insertBlock(captionBlock, captionChars);
        cursor.insertText(caption);
    }

    centreFormulas(doc);
    doc.setPageSize(textPage);
    // Each may move what the other has placed.
    for (int round = 0; round < 10; ++round) {
        const bool rows = keepRowsWhole(doc);
        const bool headings = keepTogether(doc);
        if (!rows && !headings)
            break;
    }
    doc.markContentsDirty(0, doc.characterCount());
    partAtPageBreaks(doc);
    const int pages = doc.pageCount();
    const std::vector<Heading> headings = headingsOf(doc);

    // The contents come after the title page; the numbers they give depend on
    // how many pages they take themselves.
    QTextDocument contents;
    contents.setDefaultFont(body);
    contents.setDocumentMargin(0);
    contents.documentLayout()->setPaintDevice(&writer);
    contents.setPageSize(textPage);
    int contentsPages = 1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        makeContents(contents, headings, 2 + contentsPages);
        if (contents.pageCount() == contentsPages)
            break;
        contentsPages = contents.pageCount();
    }
    const int firstBodyIndex = 1 + contentsPages;

    QPainter painter;
    if (!painter.begin(&writer)) {
        fail(QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(outPath)));
        return 1;
    }
    // Title page.
    {
        QFont title = face(kHeadingFamily);
        title.setPointSizeF(32);
        title.setBold(true);
        QFont sub = face(kHeadingFamily);
        sub.setPointSizeF(16);
        const double top = paintRect.height() * 0.3;
        painter.setPen(QColor(0x1f, 0x3a, 0x5f));
        painter.setFont(title);
        painter.drawText(QRectF(0, top, paintRect.width(), kDpi * 0.8), Qt::AlignHCenter | Qt::AlignBottom, program);
        painter.setFont(sub);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, top + kDpi * 0.9, paintRect.width(), kDpi * 0.4), Qt::AlignHCenter,
                         QStringLiteral("Manual"));
        painter.drawText(QRectF(0, top + kDpi * 1.3, paintRect.width(), kDpi * 0.4), Qt::AlignHCenter,
                         QStringLiteral("Version ") + version);
        painter.drawText(QRectF(0, top + kDpi * 2.2, paintRect.width(), kDpi * 0.4), Qt::AlignHCenter,
                         QStringLiteral("Varnex"));
    }
    QFont footerFont = face(kHeadingFamily);
    footerFont.setPointSizeF(8.5);
    // Page numbers count the title page as page 1.
    const auto footer = [&](int number) {
        const QRectF foot(0, paintRect.height() - footerHeight * 0.6, paintRect.width(), footerHeight * 0.6);
        painter.setPen(QColor(0x99, 0x99, 0x99));
        painter.drawLine(QPointF(0, foot.top()), QPointF(paintRect.width(), foot.top()));
        painter.setPen(QColor(0x44, 0x44, 0x44));
        painter.setFont(footerFont);
        painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom,
                         program + QStringLiteral(" manual, version ") + version);
        painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, QString::number(number));
    };
    drawPages(painter, writer, contents, textPage, [&](int page) { footer(2 + page); });
    drawPages(painter, writer, doc, textPage, [&](int page) { footer(firstBodyIndex + 1 + page); });
    if (!painter.end()) {
        fail(QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(outPath)));
        return 1;
    }

    // Bookmarks: the contents, every chapter and, folded beneath it, its sections.
    const QSizeF paper = writer.pageLayout().fullRectPoints().size();
    const double marginTop = writer.pageLayout().paintRect(QPageLayout::Point).top();
    const auto fromFoot = [&](double top) { return paper.height() - marginTop - top * 72.0 / kDpi + 6; };
    std::vector<Bookmark> bookmarks{{1, QStringLiteral("Contents"), 1, fromFoot(0)}};
    for (const Heading &heading : headings)
        bookmarks.push_back({heading.level, heading.title, firstBodyIndex + heading.page, fromFoot(heading.top)});
    QString error;
    if (!setCreationDate(outPath + QStringLiteral(".part"), made, &error)) {
        fail(QStringLiteral("cannot date %1: %2").arg(QDir::toNativeSeparators(outPath), error));
        QFile::remove(outPath + QStringLiteral(".part"));
        return 1;
    }
    if (!appendOutline(outPath + QStringLiteral(".part"), bookmarks, &error)) {
        fail(QStringLiteral("cannot add the bookmarks to %1: %2").arg(QDir::toNativeSeparators(outPath), error));
        QFile::remove(outPath + QStringLiteral(".part"));
        return 1;
    }
    // Written aside and moved into place, so a failed run leaves no half manual.
    QFile::remove(outPath);
    if (!QFile::rename(outPath + QStringLiteral(".part"), outPath)) {
        fail(QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(outPath)));
        return 1;
    }
    std::printf("%s: %d pages\n", qPrintable(QDir::toNativeSeparators(outPath)), firstBodyIndex + pages);
    return 0;
}
