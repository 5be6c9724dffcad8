#pragma once

// Reads back what the manual maker writes: the pages, the text each page
// draws (as a reader's search and copy find it) and the bookmarks. Enough of
// PDF for the files Qt's PDF writer makes and the update the maker appends:
// objects defined again later replace the earlier ones, content streams may
// be compressed, and text is shown glyph by glyph through each font's
// table back to Unicode, a ligature as the one character the table gives.

#include <QByteArray>
#include <QHash>
#include <QSizeF>
#include <QString>

#include <map>
#include <vector>

class PdfFile
{
public:
    // One line of text as drawn: its glyphs in order, without the blanks
    // between words; a gap wider than two letters and a half, as a tab or a
    // table's column leaves, reads as "\t".
    struct Line
    {
        double top = 0; // baseline, points from the top of the page
        QString text;
    };
    struct Bookmark
    {
        int level = 1;
        QString title;
        int page = -1; // from 0; -1 when it points at no page
    };

    // False, with the reason in error(), when the file cannot be read.
    bool load(const QString &path);
    QString error() const { return m_error; }

    int pageCount() const { return int(m_pages.size()); }
    std::vector<Line> lines(int page) const;
    // The size each picture is drawn at, in points, in drawing order.
    std::vector<QSizeF> pictures(int page) const;
    std::vector<Bookmark> bookmarks() const;
    // Whether the catalog asks a reader to show the bookmarks.
    bool showsBookmarks() const;

private:
    struct Content
    {
        std::vector<Line> lines;
        std::vector<QSizeF> pictures;
    };
    Content content(int page) const;
    QByteArray object(int number) const;
    QByteArray stream(int number) const;
    QByteArray dictionaryOf(int number) const;
    QHash<int, QString> toUnicode(int fontObject) const;
    void collectBookmarks(int first, int level, std::vector<Bookmark> &out) const;

    QByteArray m_file;
    // Where each object's text begins (after "N 0 obj"), the last definition.
    std::map<int, qsizetype> m_objects;
    int m_root = -1;
    std::vector<int> m_pages;
    QString m_error;
};
