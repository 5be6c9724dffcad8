/*
 * Reads a PDF file into memory and gives tests a small view of it: the text lines and image sizes
 * of each page, the outline bookmarks, and whether the file opens with its outline shown. load
 * follows the cross-reference sections from the last startxref back through each /Prev, records
 * the byte offset of every in-use object, finds the catalog and flattens the page tree into page
 * order. object, dictionaryOf and stream cut raw object text out of that buffer by offset, and the
 * later queries build on them. content tokenizes a page's content streams, tracks the current and
 * text matrices to place each shown string, maps its two-byte codes through the font's ToUnicode
 * map and groups the pieces into lines by baseline. Every query reads m_file, m_objects, m_pages
 * and m_root, so load has to succeed first.
 */
#include "PdfFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

// A PDF matrix [a b c d e f]; points are row vectors, p' = p x M.
struct Matrix
{
    // The defaults are the identity matrix, so a value-initialised Matrix leaves points unchanged.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // Since points are row vectors, A * B applies A first and then B, so tm * ctm maps text space
    // into page space.
    Matrix operator*(const Matrix &m) const
    {
        return {a * m.a + b * m.c,        a * m.b + b * m.d,        c * m.a + d * m.c,
                c * m.b + d * m.d,        e * m.a + f * m.c + m.e,  e * m.b + f * m.d + m.f};
    }
};

QString text(const QByteArray &bytes) { return QString::fromLatin1(bytes); }

// Gives the object number of an indirect reference after the key, e.g. "/Root 1 0 R" yields 1. It
// returns -1 when the key is absent or is not followed by a reference.
int referenceAfter(const QByteArray &dictionary, const char *key)
{
    const QRegularExpression find(QStringLiteral("/%1\\s+(\\d+)\\s+\\d+\\s+R").arg(QLatin1String(key)));
    const QRegularExpressionMatch m = find.match(text(dictionary));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QByteArray inflate(const QByteArray &compressed)
{
    // qUncompress wants the expected size in front; it grows past a low guess.
    QByteArray framed(4, '\0');
    // The size prefix is big-endian, as qUncompress reads it. For example, 100 compressed bytes
    // give a guess of 1024, and 500 give 4000.
    qToBigEndian<quint32>(quint32(std::max<qsizetype>(compressed.size() * 8, 1024)), framed.data());
    return qUncompress(framed + compressed);
}

// Whitespace and other non-hex characters are dropped, and an odd digit count gets a trailing
// zero, so "<901FA>" becomes the bytes 90 1F A0.
QByteArray fromHex(const QByteArray &hex)
{
    QByteArray digits;
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits.append(c);
    if (digits.size() % 2)
        digits.append('0');
    return QByteArray::fromHex(digits);
}

// A leading FE FF marks UTF-16 big-endian text, read in byte pairs after the mark; a lone last
// byte is dropped. Any other text is read as Latin-1.
QString decodeTextString(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFE\xFF")) {
        QString out;
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            out.append(QChar(char16_t((uchar(bytes[i]) << 8) | uchar(bytes[i + 1]))));
        return out;
    }
    return QString::fromLatin1(bytes);
}

// The tokens of a content stream: operands and operators.
struct Token
{
    // value holds the decoded bytes of strings, the name without its slash, or the raw word.
    // number is set only for Number tokens.
    enum Kind { Number, Name, String, ArrayOpen, ArrayClose, Operator } kind;
    QByteArray value;
    double number = 0;
};

// Splits a content stream into tokens, with comments skipped. Hex strings are decoded, literal
// strings are unescaped with nested parentheses balanced, and any other word becomes a Number if
// it parses as one, otherwise an Operator.
std::vector<Token> tokenize(const QByteArray &s)
{
    std::vector<Token> out;
    const auto delimiter = [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) || QByteArray("()<>[]{}/%").contains(c);
    };
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '%') {
            while (i < n && s[i] != '\n' && s[i] != '\r')
                ++i;
        } else if (c == '<' && i + 1 < n && s[i + 1] == '<') {
            // An inline dictionary (marked content): skipped whole.
            int depth = 0;
            while (i < n) {
                if (s.mid(i, 2) == "<<") {
                    ++depth;
                    i += 2;
                } else if (s.mid(i, 2) == ">>") {
                    i += 2;
                    if (--depth == 0)
                        break;
                } else {
                    ++i;
                }
            }
        } else if (c == '<') {
            // When no closing '>' follows, mid takes the rest of the buffer and the scan ends
            // there.
            const qsizetype end = s.indexOf('>', i);
            out.push_back({Token::String, fromHex(s.mid(i + 1, end - i - 1))});
            i = end < 0 ? n : end + 1;
        } else if (c == '(') {
            QByteArray value;
            int depth = 1;
            ++i;
            while (i < n && depth > 0) {
                char ch = s[i++];
                // Known letter escapes map to their control characters, and octal takes up to
                // three digits, so "\101" gives 'A' (65). Any other escaped character, such as a
                // line break, adds nothing.
                if (ch == '\\' && i < n) {
                    const char esc = s[i++];
                    static const QByteArray from("nrtbf()\\"), to("\n\r\t\b\f()\\");
                    if (from.contains(esc)) {
                        value.append(to[from.indexOf(esc)]);
                    } else if (esc >= '0' && esc <= '7') {
                        int code = esc - '0';
                        for (int k = 0; k < 2 && i < n && s[i] >= '0' && s[i] <= '7'; ++k)
                            code = code * 8 + (s[i++] - '0');
                        value.append(char(code));
                    }
                    continue;
                }
                // Unescaped inner parentheses stay in the value; only the one that brings depth
                // back to zero ends the string.
                if (ch == '(')
                    ++depth;
                if (ch == ')' && --depth == 0)
                    break;
                value.append(ch);
            }
            out.push_back({Token::String, value});
        } else if (c == '[' || c == ']') {
            out.push_back({c == '[' ? Token::ArrayOpen : Token::ArrayClose, QByteArray(1, c)});
            ++i;
        } else if (c == '/') {
            qsizetype j = i + 1;
            while (j < n && !delimiter(s[j]))
                ++j;
            out.push_back({Token::Name, s.mid(i + 1, j - i - 1)});
            i = j;
        } else {
            qsizetype j = i + 1;
            while (j < n && !delimiter(s[j]))
                ++j;
            const QByteArray word = s.mid(i, j - i);
            bool isNumber = false;
            // The word decides its kind by parsing: "12.5" is a Number, while "Tj", "'" and "\""
            // are Operators.
            const double value = word.toDouble(&isNumber);
            if (isNumber)
                out.push_back({Token::Number, word, value});
            else
                out.push_back({Token::Operator, word});
            i = std::max(j, i + 1);
        }
    }
    return out;
}

} // namespace

// Starts from a clean state on each call, so a PdfFile can be reloaded. It returns false with
// m_error set if the file cannot be read or has no startxref, xref section or catalog.
bool PdfFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    m_file = file.readAll();
    m_objects.clear();
    m_pages.clear();
    m_root = -1;

    // The newest cross-reference section first; each names its older one.
    const qsizetype startxref = m_file.lastIndexOf("startxref");
    if (startxref < 0) {
        m_error = QStringLiteral("no startxref");
        return false;
    }
    // The offset is the first line after the keyword; a zero or unreadable value skips the section
    // loop and ends in "no catalog".
    qsizetype xref = m_file.mid(startxref + 9, 32).trimmed().split('\n').value(0).trimmed().toLongLong();
    // The limit of 100 sections ends the walk if /Prev offsets form a cycle.
    for (int sections = 0; xref > 0 && sections < 100; ++sections) {
        if (m_file.mid(xref, 4) != "xref") {
            m_error = QStringLiteral("no cross-reference section at %1").arg(xref);
            return false;
        }
        const qsizetype trailerAt = m_file.indexOf("trailer", xref);
        // A two-field row such as "0 3" starts a subsection at object 0. Each three-field row
        // "offset generation n|f" belongs to the next number, and free entries still advance it.
        const QList<QByteArray> rows = m_file.mid(xref + 4, trailerAt - xref - 4).split('\n');
        int number = 0;
        for (const QByteArray &raw : rows) {
            const QList<QByteArray> fields = raw.simplified().split(' ');
            if (fields.size() == 2) {
                number = fields[0].toInt();
            } else if (fields.size() == 3) {
                // Older sections are read later, so keeping only the first offset seen lets the
                // newest definition of each object win.
                if (fields[2] == "n" && !m_objects.count(number))
                    m_objects[number] = fields[0].toLongLong();
                ++number;
            }
        }
        const QByteArray trailer = m_file.mid(trailerAt, m_file.indexOf("startxref", trailerAt) - trailerAt);
        // The catalog comes from the newest trailer that names a /Root.
        if (m_root < 0)
            m_root = referenceAfter(trailer, "Root");
        const QRegularExpressionMatch prev = QRegularExpression(QStringLiteral("/Prev\\s+(\\d+)")).match(text(trailer));
        xref = prev.hasMatch() ? prev.captured(1).toLongLong() : 0;
    }
    if (m_root < 0) {
        m_error = QStringLiteral("no catalog");
        return false;
    }
    // The pages in order, through nested page trees.
    std::vector<int> pending{referenceAfter(dictionaryOf(m_root), "Pages")};
    while (!pending.empty()) {
        const int node = pending.back();
        pending.pop_back();
        const QByteArray dictionary = dictionaryOf(node);
        if (!dictionary.contains("/Kids")) {
            m_pages.push_back(node);
            continue;
        }
        const qsizetype at = dictionary.indexOf("/Kids");
        // Only references up to the first ']' after /Kids are read as children.
        const QByteArray kids = dictionary.mid(at, dictionary.indexOf(']', at) - at);
        std::vector<int> children;
        static const QRegularExpression reference(QStringLiteral("(\\d+)\\s+\\d+\\s+R"));
        for (const QRegularExpressionMatch &m : reference.globalMatch(text(kids)))
            children.push_back(m.captured(1).toInt());
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return true;
}

// Returns the text between the "obj" and "endobj" found from the recorded offset, or an empty
// array for an unknown number or when either keyword is missing.
QByteArray PdfFile::object(int number) const
{
    const auto found = m_objects.find(number);
    if (found == m_objects.end())
        return {};
    const qsizetype head = m_file.indexOf("obj", found->second);
    const qsizetype end = m_file.indexOf("endobj", head);
    return head < 0 || end < 0 ? QByteArray() : m_file.mid(head + 3, end - head - 3);
}

// The dictionary is the body before any "stream" keyword, trimmed; objects without a stream give
// their whole body.
QByteArray PdfFile::dictionaryOf(int number) const
{
    QByteArray body = object(number);
    const qsizetype stream = body.indexOf("stream");
    if (stream >= 0)
        body.truncate(stream);
    return body.trimmed();
}

QByteArray PdfFile::stream(int number) const
{
    const QByteArray body = object(number);
    const qsizetype keyword = body.indexOf("stream");
    if (keyword < 0)
        return {};
    const QByteArray dictionary = body.left(keyword);
    // Skips the end of line after the keyword, either CRLF or one CR or LF, so the data starts at
    // its first byte.
    qsizetype start = keyword + 6;
    if (body.mid(start, 2) == "\r\n")
        start += 2;
    else if (body[start] == '\n' || body[start] == '\r')
        start += 1;
    qsizetype length = -1;
    // The indirect form is checked first: the direct pattern would read "/Length 12 0 R" as a
    // length of 12.
    const int lengthObject = referenceAfter(dictionary, "Length");
    if (lengthObject >= 0) {
        length = object(lengthObject).trimmed().toLongLong();
    } else {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("/Length\\s+(\\d+)")).match(text(dictionary));
        if (m.hasMatch())
            length = m.captured(1).toLongLong();
    }
    if (length < 0)
        length = body.indexOf("endstream", start) - start;
    const QByteArray data = body.mid(start, length);
    // Only FlateDecode data is inflated; streams with other filters come back as stored.
    return dictionary.contains("/FlateDecode") ? inflate(data) : data;
}

// Builds the code-to-text map from the font's ToUnicode stream. A font without one gives
// referenceAfter -1, an empty stream and so an empty map. Codes join their bytes big-endian, and
// the values are read as UTF-16BE.
QHash<int, QString> PdfFile::toUnicode(int fontObject) const
{
    QHash<int, QString> map;
    const QByteArray cmap = stream(referenceAfter(dictionaryOf(fontObject), "ToUnicode"));
    const auto code = [](const QByteArray &hex) {
        const QByteArray bytes = fromHex(hex);
        int value = 0;
        for (char c : bytes)
            value = (value << 8) | uchar(c);
        return value;
    };
    const auto unicode = [](const QByteArray &hex) { return decodeTextString("\xFE\xFF" + fromHex(hex)); };
    static const QRegularExpression section(QStringLiteral("begin(bfchar|bfrange)(.*?)endbf"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // Collects "<hex>", "[" and "]" items in order, so array-form ranges can be told apart from
    // single destinations.
    static const QRegularExpression hexItem(QStringLiteral("<([0-9A-Fa-f]*)>|\\[|\\]"));
    for (const QRegularExpressionMatch &m : section.globalMatch(text(cmap))) {
        std::vector<QString> items;
        for (const QRegularExpressionMatch &h : hexItem.globalMatch(m.captured(2)))
            items.push_back(h.captured(0));
        const auto hexOf = [](const QString &item) { return item.mid(1, item.size() - 2).toLatin1(); };
        if (m.captured(1) == QLatin1String("bfchar")) {
            // bfchar pairs source and destination items, e.g. "<0003> <0041>" maps code 3 to "A".
            for (std::size_t i = 0; i + 1 < items.size(); i += 2)
                map.insert(code(hexOf(items[i])), unicode(hexOf(items[i + 1])));
            continue;
        }
        // The "<lo> <hi> <u>" form raises the last UTF-16 unit per code: "<0041> <0043> <0061>"
        // maps 0x41 to "a", 0x42 to "b" and 0x43 to "c".
        for (std::size_t i = 0; i + 2 < items.size();) {
            const int low = code(hexOf(items[i])), high = code(hexOf(items[i + 1]));
            if (items[i + 2] == QLatin1String("[")) {
                std::size_t j = i + 3;
                // The array form assigns items to consecutive codes from low until "]", whatever
                // high says.
                for (int c = low; j < items.size() && items[j] != QLatin1String("]"); ++j, ++c)
                    map.insert(c, unicode(hexOf(items[j])));
                i = j + 1;
            } else {
                const QString first = unicode(hexOf(items[i + 2]));
                for (int c = low; c <= high && !first.isEmpty(); ++c) {
                    QString mapped = first;
                    mapped[mapped.size() - 1] = QChar(char16_t(first.back().unicode() + (c - low)));
                    map.insert(c, mapped);
                }
                i += 3;
            }
        }
    }
    return map;
}

std::vector<PdfFile::Line> PdfFile::lines(int page) const { return content(page).lines; }

std::vector<QSizeF> PdfFile::pictures(int page) const { return content(page).pictures; }

PdfFile::Content PdfFile::content(int page) const
{
    Content out;
    if (page < 0 || page >= pageCount())
        return out;
    const QByteArray pageDictionary = dictionaryOf(m_pages[page]);
    // Without a MediaBox the height is 842. With one, its fourth number is used, and y is flipped
    // with it so that smaller y reads higher on the page.
    double pageHeight = 842;
    const QRegularExpressionMatch box = QRegularExpression(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)")).match(text(pageDictionary));
    if (box.hasMatch())
        pageHeight = box.captured(4).toDouble();

    // Fonts by resource name.
    QByteArray resources = pageDictionary;
    const int resourcesObject = referenceAfter(pageDictionary, "Resources");
    if (resourcesObject >= 0)
        resources = dictionaryOf(resourcesObject);
    QHash<QByteArray, QHash<int, QString>> fonts;
    const qsizetype fontAt = resources.indexOf("/Font");
    if (fontAt >= 0) {
        // The font dictionary is cut at the first ">>" after /Font. Each "/Name n 0 R" entry maps
        // that resource name to the ToUnicode map of object n.
        const QByteArray fontDictionary = resources.mid(fontAt, resources.indexOf(">>", fontAt) - fontAt);
        static const QRegularExpression entry(QStringLiteral("/([^\\s/<>\\[\\]]+)\\s+(\\d+)\\s+\\d+\\s+R"));
        for (const QRegularExpressionMatch &m : entry.globalMatch(text(fontDictionary)))
            fonts.insert(m.captured(1).toLatin1(), toUnicode(m.captured(2).toInt()));
    }

    // The content, one stream or several.
    QByteArray drawing;
    const qsizetype contentsAt = pageDictionary.indexOf("/Contents");
    if (contentsAt >= 0) {
        // /Contents holds one reference or an array of them; the streams are joined with newlines
        // into one drawing.
        QByteArray rest = pageDictionary.mid(contentsAt + 9).trimmed();
        if (rest.startsWith('['))
            rest = rest.left(rest.indexOf(']'));
        else
            rest = rest.left(rest.indexOf('R') + 1);
        static const QRegularExpression reference(QStringLiteral("(\\d+)\\s+\\d+\\s+R"));
        for (const QRegularExpressionMatch &m : reference.globalMatch(text(rest)))
            drawing += stream(m.captured(1).toInt()) + '\n';
    }

    struct Glyph
    {
        double x, y, size;
        QString text;
    };
    std::vector<Glyph> glyphs;
    std::vector<Matrix> saved;
    Matrix ctm, tm, tlm;
    QHash<int, QString> font;
    double fontSize = 0;
    std::vector<Token> operands;
    // Each string is read as two-byte big-endian codes looked up in the current font map; a
    // trailing odd byte is ignored.
    const auto show = [&](const QByteArray &bytes) {
        // Blanks are left out: the writer maps its blank glyph to a tab.
        QString shown;
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            shown += font.value((uchar(bytes[i]) << 8) | uchar(bytes[i + 1]));
        // Characters as the file maps them, a ligature as one: not every
        // reader's search and copy fold it back into its letters.
        shown.remove(QRegularExpression(QStringLiteral("\\s")));
        if (shown.isEmpty())
            return;
        const Matrix at = tm * ctm;
        // The size is the font size times the square root of the determinant, so "10 Tf" under a
        // cm scale of 2 gives 20. The position is the text origin in page space.
        const double scale = std::sqrt(std::abs(at.a * at.d - at.b * at.c));
        glyphs.push_back({at.e, pageHeight - at.f, fontSize * scale, shown});
    };
    // number(k) is the k-th operand from the end, or 0 when there are fewer, so six-operand
    // matrices read a through f as number(6) down to number(1).
    const auto number = [&](std::size_t fromEnd) {
        return operands.size() >= fromEnd ? operands[operands.size() - fromEnd].number : 0.0;
    };
    for (const Token &token : tokenize(drawing)) {
        if (token.kind != Token::Operator) {
            operands.push_back(token);
            continue;
        }
        const QByteArray &op = token.value;
        // q and Q save and restore only ctm; the text matrices are reset by BT and set by Tm.
        if (op == "q") {
            saved.push_back(ctm);
        } else if (op == "Q") {
            if (!saved.empty()) {
                ctm = saved.back();
                saved.pop_back();
            }
        } else if (op == "cm") {
            // A new cm matrix is applied before the current one, as the PDF matrix order requires.
            ctm = Matrix{number(6), number(5), number(4), number(3), number(2), number(1)} * ctm;
        } else if (op == "Do") {
            // An image fills the unit square of the current matrix.
            out.pictures.push_back(QSizeF(std::hypot(ctm.a, ctm.b), std::hypot(ctm.c, ctm.d)));
        } else if (op == "BT") {
            tm = tlm = Matrix{};
        } else if (op == "Tf") {
            fontSize = number(1);
            // The font resource name is the operand just before the size.
            if (operands.size() >= 2)
                font = fonts.value(operands[operands.size() - 2].value);
        } else if (op == "Tm") {
            tm = tlm = Matrix{number(6), number(5), number(4), number(3), number(2), number(1)};
        } else if (op == "Td" || op == "TD") {
            // TD is handled like Td: both translate the line matrix, and the text matrix restarts
            // from it.
            tlm = Matrix{1, 0, 0, 1, number(2), number(1)} * tlm;
            tm = tlm;
        } else if (op == "Tj" || op == "'" || op == "\"") {
            if (!operands.empty() && operands.back().kind == Token::String)
                show(operands.back().value);
        } else if (op == "TJ") {
            // All strings of the TJ array are shown as one piece; kerning numbers between them are
            // ignored.
            QByteArray all;
            for (const Token &t : operands)
                if (t.kind == Token::String)
                    all += t.value;
            show(all);
        }
        // Operands are dropped after every operator, known or not, so none leak into the next one.
        operands.clear();
    }

    // Glyphs whose baselines lie within a third of a letter of each other
    // make one line (indices and powers stay with it), in reading order.
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const Glyph &l, const Glyph &r) { return l.y < r.y; });
    // Each group starts at the topmost remaining glyph and takes every following glyph within 0.35
    // of that glyph's size, at least 1 point. With size 12 the tolerance is 4.2, so baselines at
    // 100 and 103 join while 110 starts a new line.
    for (std::size_t i = 0; i < glyphs.size();) {
        std::size_t j = i;
        const double tolerance = std::max(1.0, glyphs[i].size * 0.35);
        while (j < glyphs.size() && glyphs[j].y - glyphs[i].y <= tolerance)
            ++j;
        std::vector<Glyph> line(glyphs.begin() + qsizetype(i), glyphs.begin() + qsizetype(j));
        std::stable_sort(line.begin(), line.end(), [](const Glyph &l, const Glyph &r) { return l.x < r.x; });
        // The line's y is the baseline of the glyph that opened the group.
        Line made{glyphs[i].y, {}};
        for (std::size_t k = 0; k < line.size(); ++k) {
            // A jump of more than 2.5 times the previous piece's size between starts is written as
            // a tab, e.g. more than 25 points after size-10 text.
            if (k > 0 && line[k].x - line[k - 1].x > 2.5 * std::max(line[k - 1].size, 1.0))
                made.text += QLatin1Char('\t');
            made.text += line[k].text;
        }
        out.lines.push_back(made);
        i = j;
    }
    return out;
}

// Walks a sibling chain through /Next, recursing into each /First child at level + 1, so out is in
// depth-first outline order. The guard allows at most 10000 siblings per chain.
void PdfFile::collectBookmarks(int first, int level, std::vector<Bookmark> &out) const
{
    for (int item = first, guard = 0; item >= 0 && guard < 10000; ++guard) {
        const QByteArray dictionary = dictionaryOf(item);
        Bookmark b;
        b.level = level;
        const qsizetype titleAt = dictionary.indexOf("/Title");
        if (titleAt >= 0) {
            // Tokenizing reads either literal or hex titles with escapes resolved, looking at most
            // 4096 bytes past the key.
            const std::vector<Token> tokens = tokenize(dictionary.mid(titleAt + 6, 4096));
            if (!tokens.empty() && tokens.front().kind == Token::String)
                b.title = decodeTextString(tokens.front().value);
        }
        const qsizetype destAt = dictionary.indexOf("/Dest");
        if (destAt >= 0) {
            // Only a destination array starting with a page reference is resolved; its object
            // number becomes an index into m_pages, or -1 when it is not a listed page.
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("^\\s*\\[\\s*(\\d+)\\s+\\d+\\s+R")).match(text(dictionary.mid(destAt + 5)));
            if (m.hasMatch()) {
                const auto at = std::find(m_pages.begin(), m_pages.end(), m.captured(1).toInt());
                b.page = at == m_pages.end() ? -1 : int(at - m_pages.begin());
            }
        }
        out.push_back(b);
        const int child = referenceAfter(dictionary, "First");
        if (child >= 0)
            collectBookmarks(child, level + 1, out);
        item = referenceAfter(dictionary, "Next");
    }
}

// Starts at the first top-level outline item at level 1; a catalog without /Outlines gives an
// empty list.
std::vector<PdfFile::Bookmark> PdfFile::bookmarks() const
{
    std::vector<Bookmark> out;
    const int outlines = referenceAfter(dictionaryOf(m_root), "Outlines");
    if (outlines >= 0)
        collectBookmarks(referenceAfter(dictionaryOf(outlines), "First"), 1, out);
    return out;
}

// Matches only this exact spelling, with a single space between key and value.
bool PdfFile::showsBookmarks() const { return dictionaryOf(m_root).contains("/PageMode /UseOutlines"); }
