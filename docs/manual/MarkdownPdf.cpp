// Turns a manual written in Markdown into an A4 PDF: a title page with the
// program's name and version, every level-1 heading on a new page, pictures
// from a folder scaled to the text width with their captions, page numbers.
//
//     markdown_pdf <manual.md> <pictures folder> <out.pdf> <program> <version>
//
// Fails (exit 1, message on stderr) when the text names a picture the folder
// does not hold, so a manual is never made without one of its pictures.

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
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

#include <cstdio>
#include <vector>

namespace {

constexpr int kDpi = 300;
// The text layout measures image sizes in pixels of 1/96 inch.
constexpr double kLayoutDpi = 96.0;

// Marks the block of a picture with a caption beneath.
constexpr int kCaptionedPicture = QTextFormat::UserProperty + 1;

const QString kBodyFamily = QStringLiteral("DejaVu Serif");
const QString kHeadingFamily = QStringLiteral("DejaVu Sans");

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

void spaceParagraphs(QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.headingLevel() != 0)
            continue;
        format.setLineHeight(118, QTextBlockFormat::ProportionalHeight);
        if (format.bottomMargin() < 6)
            format.setBottomMargin(6);
        QTextCursor(block).setBlockFormat(format);
    }
}

// The number each ordered list of the text starts at, by the text of its
// first item (emphasis marks left out): the Markdown reader of this Qt
// numbers every list from 1, and a walk-through numbers its steps on across
// sections.
QHash<QString, int> listStarts(const QString &markdown)
{
    QHash<QString, int> starts;
    static const QRegularExpression item(QStringLiteral("^ {0,3}(\\d{1,9})[.)] +(.*)$"));
    static const QRegularExpression marks(QStringLiteral("[*_`]"));
    bool code = false;
    for (const QString &line : markdown.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QStringLiteral("```")))
            code = !code;
        const QRegularExpressionMatch m = item.match(line);
        if (code || !m.hasMatch())
            continue;
        const int number = m.captured(1).toInt();
        if (number != 1)
            starts.insert(QString(m.captured(2)).remove(marks).simplified().left(40), number);
    }
    return starts;
}

// Lists that start past 1 get their numbers as text, hanging as a list's do.
void numberLists(QTextDocument &doc, const QHash<QString, int> &starts, QPaintDevice *device)
{
    std::vector<QTextList *> lists;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextList *list = block.textList();
        if (list && list->itemNumber(block) == 0 && list->format().style() == QTextListFormat::ListDecimal)
            lists.push_back(list);
    }
    for (QTextList *list : lists) {
        const QString first = list->item(0).text().simplified().left(40);
        const auto found = starts.constFind(first);
        if (found == starts.constEnd())
            continue;
        const int indent = list->format().indent();
        std::vector<QTextBlock> items;
        for (int i = 0; i < list->count(); ++i)
            items.push_back(list->item(i));
        const QFontMetricsF metrics(doc.defaultFont(), device);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const QString number = QString::number(*found + int(i)) + QStringLiteral(". ");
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
}

// A heading is not left alone at the foot of a page, nor a caption parted from
// its picture: such a heading or picture starts the next page. Needs the
// document laid out in pages.
void keepTogether(QTextDocument &doc)
{
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    const double pageHeight = doc.pageSize().height();
    const auto pageOf = [&](double y) { return int(y / pageHeight); };
    // One block at a time, each time laid out afresh: a page break moves all
    // that follows.
    QTextBlock from = doc.begin();
    for (;;) {
        QTextBlock parted;
        for (QTextBlock block = from; block.isValid() && !parted.isValid(); block = block.next()) {
            const QTextBlock next = block.next();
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
            return;
        QTextBlockFormat format = parted.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(parted).setBlockFormat(format);
        doc.markContentsDirty(parted.position(), doc.characterCount() - parted.position());
        from = parted.next();
    }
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
            table->setFormat(format);
        }
        styleTables(child);
    }
}

} // namespace

int main(int argc, char **argv)
{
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

    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1: %2").arg(sourcePath, source.errorString()));
        return 1;
    }
    const QString markdown = QString::fromUtf8(source.readAll());

    QTextDocument doc;
    QFont body(kBodyFamily);
    body.setPointSizeF(10);
    doc.setDefaultFont(body);
    doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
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
    numberLists(doc, listStarts(markdown), &writer);

    const QRect paintRect = writer.pageLayout().paintRectPixels(kDpi);
    const double footerHeight = kDpi * 0.35;
    const QSizeF textPage(paintRect.width(), paintRect.height() - footerHeight);
    const double textWidth96 = textPage.width() * kLayoutDpi / kDpi;
    const double textHeight96 = textPage.height() * kLayoutDpi / kDpi;

    styleHeadings(doc);
    spaceParagraphs(doc);
    styleTables(doc.rootFrame());

    // Pictures: every one named must be there; each is shown at its own size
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
        double scale = 1.0;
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
        QFont captionFont(kHeadingFamily);
        captionFont.setPointSizeF(9);
        captionFont.setItalic(true);
        captionChars.setFont(captionFont);
        cursor.insertBlock(captionBlock, captionChars);
        cursor.insertText(caption);
    }

    doc.setPageSize(textPage);
    keepTogether(doc);
    doc.markContentsDirty(0, doc.characterCount());
    const int pages = doc.pageCount();

    QPainter painter;
    if (!painter.begin(&writer)) {
        fail(QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(outPath)));
        return 1;
    }
    // Title page.
    {
        QFont title(kHeadingFamily);
        title.setPointSizeF(32);
        title.setBold(true);
        QFont sub(kHeadingFamily);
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
    QFont footer(kHeadingFamily);
    footer.setPointSizeF(8.5);
    for (int page = 0; page < pages; ++page) {
        writer.newPage();
        painter.save();
        const QRectF clip(0, page * textPage.height(), textPage.width(), textPage.height());
        painter.translate(0, -clip.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(clip.adjusted(0, 0, 0, -4));
        doc.documentLayout()->draw(&painter, context);
        painter.restore();

        const QRectF foot(0, paintRect.height() - footerHeight * 0.6, paintRect.width(), footerHeight * 0.6);
        painter.setPen(QColor(0x99, 0x99, 0x99));
        painter.drawLine(QPointF(0, foot.top()), QPointF(paintRect.width(), foot.top()));
        painter.setPen(QColor(0x44, 0x44, 0x44));
        painter.setFont(footer);
        painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom,
                         program + QStringLiteral(" manual, version ") + version);
        // The title page is page 1.
        painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom, QString::number(page + 2));
    }
    if (!painter.end()) {
        fail(QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(outPath)));
        return 1;
    }
    // Written aside and moved into place, so a failed run leaves no half manual.
    QFile::remove(outPath);
    if (!QFile::rename(outPath + QStringLiteral(".part"), outPath)) {
        fail(QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(outPath)));
        return 1;
    }
    std::printf("%s: %d pages\n", qPrintable(QDir::toNativeSeparators(outPath)), pages + 1);
    return 0;
}
