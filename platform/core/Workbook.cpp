#include "platform/core/Workbook.h"

#include "platform/core/NumberText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace {

const QString kLegacy = QStringLiteral(
    "This file is an Excel 97-2003 workbook (.xls), which cannot be read. Save it in Excel as an Excel "
    "workbook (.xlsx) and choose that file.");
const QString kNotWorkbook = QStringLiteral("This file is not an Excel workbook (.xlsx).");

QString damaged(const QString &why)
{
    return QStringLiteral("The Excel workbook could not be read: %1").arg(why);
}

// The one block every part of a workbook is unpacked through: it starts
// small and grows up to 1 MB while parts fill it, so a workbook of small
// parts never allocates a large block and a large part is read in few calls.
class ReadBlock
{
public:
    // Reads the next block of `file` into the buffer; the bytes read, 0 at the
    // end, negative on a fault.
    qint64 read(QuaZipFile &file)
    {
        if (m_last == static_cast<qint64>(m_size) && m_size < MaxBlock) {
            m_size = std::min(MaxBlock, std::max(MinBlock, m_size * 2));
            m_bytes.reset(new char[m_size]); // no zero fill: every byte used is read into first
        }
        m_last = file.read(m_bytes.get(), static_cast<qint64>(m_size));
        return m_last;
    }
    const char *data() const { return m_bytes.get(); }

private:
    static constexpr std::size_t MinBlock = 16 << 10;
    static constexpr std::size_t MaxBlock = 1 << 20;
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = 0;
    qint64 m_last = 0;
};

// A zip member read as XML in blocks, with a cap on the bytes it may unpack.
class PartReader
{
public:
    PartReader(QuaZip &zip, const QString &name, ReadBlock &block) : m_file(&zip), m_block(block)
    {
        if (!zip.setCurrentFile(name, QuaZip::csInsensitive) || !m_file.open(QIODevice::ReadOnly))
            m_missing = true;
    }
    ~PartReader()
    {
        if (m_file.isOpen())
            m_file.close();
    }

    bool missing() const { return m_missing; }
    // The unpacked size the zip directory claims (not trusted: only a hint).
    qint64 declaredSize() const { return m_missing ? 0 : m_file.usize(); }
    QXmlStreamReader &xml() { return m_xml; }

    // The next token; Invalid at the end or on an error (see error()).
    QXmlStreamReader::TokenType next()
    {
        for (;;) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::EndDocument) {
                m_done = true;
                return QXmlStreamReader::Invalid;
            }
            if (token == QXmlStreamReader::Invalid
                && m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !m_eof) {
                const qint64 n = m_block.read(m_file);
                if (n <= 0) {
                    m_eof = true;
                    if (n < 0 || m_file.getZipError() != UNZ_OK)
                        m_error = QStringLiteral("a part of the file is damaged");
                    return QXmlStreamReader::Invalid;
                }
                m_total += n;
                if (m_total > Workbook::MaxPartBytes) {
                    m_error = QStringLiteral("a part of the file is too large");
                    return QXmlStreamReader::Invalid;
                }
                m_xml.addData(QByteArray(m_block.data(), static_cast<qsizetype>(n)));
                continue;
            }
            return token;
        }
    }

    // Empty when the part was read to its end without a fault.
    QString error() const
    {
        if (!m_error.isEmpty())
            return m_error;
        if (m_done)
            return {};
        if (m_xml.hasError() && m_xml.error() != QXmlStreamReader::NoError)
            return QStringLiteral("malformed XML (%1)").arg(m_xml.errorString());
        return {};
    }

private:
    QuaZipFile m_file;
    ReadBlock &m_block;
    QXmlStreamReader m_xml;
    qint64 m_total = 0;
    bool m_eof = false;
    bool m_done = false;
    bool m_missing = false;
    QString m_error;
};

// A zip member read as raw bytes in blocks, with the same cap as PartReader.
class PartBytes
{
public:
    PartBytes(QuaZip &zip, const QString &name, ReadBlock &block) : m_file(&zip), m_block(block)
    {
        if (!zip.setCurrentFile(name, QuaZip::csInsensitive) || !m_file.open(QIODevice::ReadOnly))
            m_missing = true;
    }
    ~PartBytes()
    {
        if (m_file.isOpen())
            m_file.close();
    }

    bool missing() const { return m_missing; }
    qint64 declaredSize() const { return m_missing ? 0 : m_file.usize(); }
    bool atEnd() const { return m_eof; }
    const QString &error() const { return m_error; }

    // Appends the next block to `buffer`; false at the end or on a fault.
    bool more(std::string &buffer)
    {
        if (m_eof)
            return false;
        const qint64 n = m_block.read(m_file);
        if (n > 0)
            buffer.append(m_block.data(), static_cast<std::size_t>(n));
        if (n <= 0) {
            m_eof = true;
            if (n < 0 || m_file.getZipError() != UNZ_OK)
                m_error = QStringLiteral("a part of the file is damaged");
            return false;
        }
        m_total += n;
        if (m_total > Workbook::MaxPartBytes) {
            m_eof = true;
            m_error = QStringLiteral("a part of the file is too large");
            return false;
        }
        return true;
    }

private:
    QuaZipFile m_file;
    ReadBlock &m_block;
    qint64 m_total = 0;
    bool m_eof = false;
    bool m_missing = false;
    QString m_error;
};

inline bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::string_view trimAscii(std::string_view text)
{
    while (!text.empty() && isAsciiSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

void appendUtf8(std::string &out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Appends character data with its references resolved and its line ends
// made LF, as an XML reader delivers it. False on an unknown or bad reference.
bool appendDecoded(std::string &out, std::string_view raw, bool references = true)
{
    std::size_t i = 0;
    while (i < raw.size()) {
        std::size_t j = i;
        while (j < raw.size() && (raw[j] != '&' || !references) && raw[j] != '\r')
            ++j;
        out.append(raw.data() + i, j - i);
        if (j == raw.size())
            break;
        if (raw[j] == '\r') {
            out += '\n';
            i = j + 1;
            if (i < raw.size() && raw[i] == '\n')
                ++i;
            continue;
        }
        const std::size_t semi = raw.find(';', j + 1);
        if (semi == std::string_view::npos || semi - j > 12)
            return false;
        const std::string_view name = raw.substr(j + 1, semi - j - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() >= 2 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            if (digits.empty())
                return false;
            char32_t code = 0;
            for (const char c : digits) {
                int d = -1;
                if (c >= '0' && c <= '9')
                    d = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    d = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')
                    d = c - 'A' + 10;
                if (d < 0)
                    return false;
                code = code * (hex ? 16 : 10) + static_cast<char32_t>(d);
                if (code > 0x10FFFF)
                    return false;
            }
            if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
                return false;
            appendUtf8(out, code);
        } else {
            return false;
        }
        i = semi + 1;
    }
    return true;
}

// The local part of an element or attribute name ("x:c" -> "c").
// A part of a view; `from` lies within it. Unchecked, unlike substr.
inline std::string_view slice(std::string_view v, std::size_t from, std::size_t count = std::string_view::npos)
{
    return std::string_view(v.data() + from, std::min(count, v.size() - from));
}

// Equality of two short names, without a library call per tag.
inline bool same(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

inline std::string_view localPart(std::string_view name)
{
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The raw value of an attribute of a start tag's attribute text; false when
// the attribute text is malformed.
bool findAttribute(std::string_view attributes, std::string_view localName, std::string_view *value, bool *found)
{
    *found = false;
    std::size_t i = 0;
    const std::size_t n = attributes.size();
    for (;;) {
        while (i < n && isXmlSpace(attributes[i]))
            ++i;
        if (i >= n || attributes[i] == '/')
            return i >= n || i + 1 == n;
        const std::size_t nameStart = i;
        while (i < n && attributes[i] != '=' && !isXmlSpace(attributes[i]))
            ++i;
        const std::string_view name = slice(attributes, nameStart, i - nameStart);
        while (i < n && isXmlSpace(attributes[i]))
            ++i;
        if (name.empty() || i >= n || attributes[i] != '=')
            return false;
        ++i;
        while (i < n && isXmlSpace(attributes[i]))
            ++i;
        if (i >= n || (attributes[i] != '"' && attributes[i] != '\''))
            return false;
        const char quote = attributes[i++];
        const std::size_t close = attributes.find(quote, i);
        if (close == std::string_view::npos)
            return false;
        if (!*found && localPart(name) == localName) {
            *found = true;
            *value = slice(attributes, i, close - i);
        }
        i = close + 1;
    }
}

// The number at the start of a cell's text, read without building a string.
double leadingNumber(QStringView text)
{
    char buffer[80];
    if (text.size() > static_cast<qsizetype>(sizeof buffer))
        return NumberText::val(text.toString());
    std::size_t n = 0;
    for (const QChar c : text)
        buffer[n++] = c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
    return NumberText::val(buffer, n);
}

QStringView attributeView(const QXmlStreamAttributes &attributes, QLatin1String localName)
{
    for (const auto &a : attributes)
        if (a.name() == localName)
            return a.value();
    return {};
}

QString attribute(const QXmlStreamReader &xml, QLatin1String localName)
{
    return attributeView(xml.attributes(), localName).toString();
}

// Reads a whole small part, running `onStart` for each element start.
template <class F>
QString readSmallPart(QuaZip &zip, ReadBlock &block, const QString &name, bool required, F onStart)
{
    PartReader part(zip, name, block);
    if (part.missing())
        return required ? damaged(QStringLiteral("the part %1 is missing").arg(name)) : QString();
    for (;;) {
        const auto token = part.next();
        if (token == QXmlStreamReader::Invalid)
            break;
        if (token == QXmlStreamReader::StartElement)
            onStart(part.xml());
    }
    const QString error = part.error();
    return error.isEmpty() ? QString() : damaged(error);
}

// A relationship target relative to the folder of the part that names it.
QString resolveTarget(const QString &baseFolder, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(baseFolder.isEmpty() ? target : baseFolder + QLatin1Char('/') + target);
}

QString folderOf(const QString &part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

QString relsOf(const QString &part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return folderOf(part) + (slash < 0 ? QString() : QStringLiteral("/")) + QStringLiteral("_rels/")
        + part.mid(slash + 1) + QStringLiteral(".rels");
}

} // namespace

class Workbook::Loader
{
public:
    Loader(Workbook &book, QuaZip &zip) : m_book(book), m_zip(zip) {}

    QString load()
    {
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        QString error = readSmallPart(m_zip, m_block, QStringLiteral("_rels/.rels"), false, [&](QXmlStreamReader &xml) {
            if (xml.name() == QLatin1String("Relationship")
                && attribute(xml, QLatin1String("Type")).endsWith(QLatin1String("/officeDocument")))
                workbookPart = resolveTarget(QString(), attribute(xml, QLatin1String("Target")));
        });
        if (!error.isEmpty())
            return error;

        QStringList sheetIds;
        int activeTab = 0;
        {
            PartReader probe(m_zip, workbookPart, m_block);
            if (probe.missing())
                return kNotWorkbook;
        }
        error = readSmallPart(m_zip, m_block, workbookPart, true, [&](QXmlStreamReader &xml) {
            if (xml.name() == QLatin1String("sheet")) {
                if (m_book.m_sheetNames.size() < 100000) {
                    m_book.m_sheetNames.append(attribute(xml, QLatin1String("name")));
                    sheetIds.append(attribute(xml, QLatin1String("id")));
                }
            } else if (xml.name() == QLatin1String("workbookView") && activeTab == 0) {
                const QString tab = attribute(xml, QLatin1String("activeTab"));
                if (!tab.isEmpty())
                    activeTab = tab.toInt();
            }
        });
        if (!error.isEmpty())
            return error;
        if (m_book.m_sheetNames.isEmpty())
            return damaged(QStringLiteral("it holds no sheet"));
        if (activeTab < 0 || activeTab >= m_book.m_sheetNames.size())
            activeTab = 0;
        m_book.m_activeSheet = activeTab;

        QHash<QString, QString> targets;
        QString sharedStringsPart;
        const QString base = folderOf(workbookPart);
        error = readSmallPart(m_zip, m_block, relsOf(workbookPart), true, [&](QXmlStreamReader &xml) {
            if (xml.name() != QLatin1String("Relationship"))
                return;
            const QString target = resolveTarget(base, attribute(xml, QLatin1String("Target")));
            targets.insert(attribute(xml, QLatin1String("Id")), target);
            if (attribute(xml, QLatin1String("Type")).endsWith(QLatin1String("/sharedStrings")))
                sharedStringsPart = target;
        });
        if (!error.isEmpty())
            return error;
        const QString sheetPart = targets.value(sheetIds.at(activeTab));
        if (sheetPart.isEmpty())
            return damaged(QStringLiteral("the active sheet is missing"));

        if (!sharedStringsPart.isEmpty()) {
            error = readSharedStrings(sharedStringsPart);
            if (!error.isEmpty())
                return error;
        }
        m_sharedCount = m_book.m_texts.size();
        return readSheet(sheetPart);
    }

private:
    bool addText(QString &&text)
    {
        m_textChars += text.size();
        if (m_textChars > MaxTextChars)
            return false;
        m_book.m_texts.push_back(std::move(text));
        return true;
    }

    QString readSharedStrings(const QString &name)
    {
        PartReader part(m_zip, name, m_block);
        if (part.missing())
            return damaged(QStringLiteral("the part %1 is missing").arg(name));
        QXmlStreamReader &xml = part.xml();
        bool inItem = false, inText = false;
        int phonetic = 0;
        QString current;
        for (;;) {
            const auto token = part.next();
            if (token == QXmlStreamReader::Invalid)
                break;
            if (token == QXmlStreamReader::StartElement) {
                if (xml.name() == QLatin1String("si")) {
                    inItem = true;
                    current.clear();
                } else if (xml.name() == QLatin1String("rPh")) {
                    ++phonetic;
                } else if (xml.name() == QLatin1String("t") && inItem && phonetic == 0) {
                    inText = true;
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (xml.name() == QLatin1String("si")) {
                    inItem = false;
                    if (!addText(std::move(current)))
                        return QStringLiteral("The Excel workbook is too large to read.");
                    current = QString();
                } else if (xml.name() == QLatin1String("rPh")) {
                    --phonetic;
                } else if (xml.name() == QLatin1String("t")) {
                    inText = false;
                }
            } else if (token == QXmlStreamReader::Characters && inText) {
                current += xml.text();
                if (current.size() > MaxTextChars)
                    return QStringLiteral("The Excel workbook is too large to read.");
            }
        }
        const QString error = part.error();
        return error.isEmpty() ? QString() : damaged(error);
    }

    // The general reader, for sheets in an encoding other than UTF-8.
    QString readSheetXml(const QString &name)
    {
        PartReader part(m_zip, name, m_block);
        if (part.missing())
            return damaged(QStringLiteral("the part %1 is missing").arg(name));
        m_sheetBytes = part.declaredSize();
        QXmlStreamReader &xml = part.xml();
        std::int64_t row = 0;
        int column = 0;
        bool inCell = false, inValue = false, inInline = false, inInlineText = false;
        int phonetic = 0;
        QString type, content;
        type.reserve(16);
        content.reserve(64);
        bool sorted = true;
        std::uint64_t lastKey = 0;

        for (;;) {
            const auto token = part.next();
            if (token == QXmlStreamReader::Invalid)
                break;
            if (token == QXmlStreamReader::StartElement) {
                const auto tag = xml.name();
                if (tag == QLatin1String("dimension")) {
                    reserveFor(attribute(xml, QLatin1String("ref")));
                } else if (tag == QLatin1String("row")) {
                    const QString r = attribute(xml, QLatin1String("r"));
                    row = r.isEmpty() ? row + 1 : r.toLongLong();
                    column = 0;
                    if (row < 1 || row > MaxRows)
                        return damaged(QStringLiteral("a row number is out of range"));
                } else if (tag == QLatin1String("c")) {
                    const QXmlStreamAttributes attributes = xml.attributes();
                    const QStringView r = attributeView(attributes, QLatin1String("r"));
                    if (r.isEmpty()) {
                        ++column;
                    } else {
                        std::int64_t cellRow = 0;
                        if (!parseAddress(r, &cellRow, &column))
                            return damaged(QStringLiteral("a cell address is malformed"));
                        row = cellRow;
                    }
                    if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns)
                        return damaged(QStringLiteral("a cell lies outside the sheet"));
                    type = attributeView(attributes, QLatin1String("t")).toString();
                    content.clear();
                    inCell = true;
                } else if (inCell && tag == QLatin1String("v")) {
                    inValue = true;
                    content.clear();
                } else if (inCell && tag == QLatin1String("is")) {
                    inInline = true;
                    content.clear();
                } else if (inInline && tag == QLatin1String("rPh")) {
                    ++phonetic;
                } else if (inInline && tag == QLatin1String("t") && phonetic == 0) {
                    inInlineText = true;
                }
            } else if (token == QXmlStreamReader::EndElement) {
                const auto tag = xml.name();
                if (tag == QLatin1String("v")) {
                    inValue = false;
                } else if (tag == QLatin1String("t")) {
                    inInlineText = false;
                } else if (tag == QLatin1String("rPh")) {
                    --phonetic;
                } else if (tag == QLatin1String("is")) {
                    inInline = false;
                } else if (tag == QLatin1String("c") && inCell) {
                    inCell = false;
                    const QString error = commitCell(row, column, type, content);
                    if (!error.isEmpty())
                        return error;
                    const std::uint64_t key = (static_cast<std::uint64_t>(row) << 16) | static_cast<std::uint64_t>(column);
                    if (key < lastKey)
                        sorted = false;
                    lastKey = key;
                }
            } else if (token == QXmlStreamReader::Characters && (inValue || inInlineText)) {
                content += xml.text();
                if (content.size() > 1'000'000)
                    return damaged(QStringLiteral("a cell holds too much text"));
            }
        }
        const QString error = part.error();
        if (!error.isEmpty())
            return damaged(error);
        if (!sorted) {
            std::stable_sort(m_book.m_cells.begin(), m_book.m_cells.end(), [](const Stored &a, const Stored &b) {
                return a.row != b.row ? a.row < b.row : a.column < b.column;
            });
        }
        m_book.index();
        return {};
    }

    // Whether a sheet's first bytes show plain UTF-8 XML, which the byte
    // scanner reads; anything else goes through the general reader.
    static bool plainUtf8(std::string_view head)
    {
        if (head.size() >= 3 && head.substr(0, 3) == "\xEF\xBB\xBF")
            head.remove_prefix(3);
        if (head.empty() || (head.front() != '<' && !isXmlSpace(head.front())))
            return false;
        if (head.substr(0, 5) != "<?xml")
            return true;
        const std::size_t end = head.find("?>");
        if (end == std::string_view::npos)
            return false;
        const std::string_view declaration = head.substr(5, end - 5);
        std::string_view encoding;
        bool found = false;
        if (!findAttribute(declaration, "encoding", &encoding, &found))
            return false;
        if (!found)
            return true;
        const QByteArray name = QByteArray(encoding.data(), static_cast<qsizetype>(encoding.size())).toLower();
        return name == "utf-8" || name == "utf8";
    }

    // Reads the active sheet with a scanner for the few elements a sheet's
    // cells are made of, straight from the unpacked bytes.
    QString readSheet(const QString &name)
    {
        std::string buffer;
        {
            PartBytes part(m_zip, name, m_block);
            if (part.missing())
                return damaged(QStringLiteral("the part %1 is missing").arg(name));
            while (buffer.size() < 4096 && part.more(buffer)) {
            }
            if (!part.error().isEmpty())
                return damaged(part.error());
        }
        if (!plainUtf8(buffer))
            return readSheetXml(name);
        buffer.clear();

        PartBytes part(m_zip, name, m_block);
        if (part.missing())
            return damaged(QStringLiteral("the part %1 is missing").arg(name));
        m_sheetBytes = part.declaredSize();
        const auto malformed = [](const char *why) {
            return damaged(QStringLiteral("malformed XML (%1)").arg(QLatin1String(why)));
        };
        constexpr std::size_t MaxMarkup = 16 << 20;
        constexpr std::size_t MaxDepth = 4096;

        std::size_t pos = 0;
        std::vector<std::string> open; // names of the open elements, reused
        std::size_t depth = 0;
        bool rootSeen = false;
        std::int64_t row = 0;
        int column = 0;
        bool inCell = false, inValue = false, inInline = false, inInlineText = false;
        int phonetic = 0;
        std::string type, content;
        content.reserve(64);
        bool sorted = true;
        std::uint64_t lastKey = 0;
        bool first = true;

        // More bytes after dropping what was read; false at the end.
        const auto refill = [&]() {
            if (pos > 0) {
                buffer.erase(0, pos);
                pos = 0;
            }
            return part.more(buffer);
        };

        for (;;) {
            if (pos >= buffer.size()) {
                if (!refill())
                    break;
                if (first) {
                    first = false;
                    if (buffer.size() >= 3 && slice(buffer, 0, 3) == "\xEF\xBB\xBF")
                        pos = 3;
                }
                continue;
            }
            const std::string_view view(buffer);
            if (view[pos] != '<') {
                const std::size_t lt = view.find('<', pos);
                const bool collecting = inValue || inInlineText;
                if (lt == std::string_view::npos) {
                    if (!collecting || part.atEnd()) {
                        // Character data outside a value: only its emptiness matters.
                        if (depth == 0 && !trimAscii(slice(view, pos)).empty())
                            return malformed("text outside the document element");
                        pos = buffer.size();
                        continue;
                    }
                    if (buffer.size() - pos > MaxMarkup)
                        return damaged(QStringLiteral("a cell holds too much text"));
                    if (!refill())
                        return part.error().isEmpty() ? malformed("Premature end of document.") : damaged(part.error());
                    continue;
                }
                const std::string_view raw = slice(view, pos, lt - pos);
                if (depth == 0 && !trimAscii(raw).empty())
                    return malformed("text outside the document element");
                if (collecting) {
                    if (!appendDecoded(content, raw))
                        return malformed("a character reference is invalid");
                    if (content.size() > 4'000'000)
                        return damaged(QStringLiteral("a cell holds too much text"));
                }
                pos = lt;
                continue;
            }

            // Markup: find its end, reading on when it is cut by a block end.
            std::size_t end = std::string_view::npos;
            std::size_t bodyStart = 0, bodyEnd = 0;
            enum class Markup { Skip, CData, Tag } markupKind = Markup::Tag;
            const std::size_t avail = buffer.size() - pos;
            if (avail < 9 && !part.atEnd()) {
                if (!refill() && !part.error().isEmpty())
                    return damaged(part.error());
                if (buffer.size() - pos < 9 && !part.atEnd())
                    continue;
            }
            const std::string_view rest = slice(buffer, pos);
            const char second = rest.size() > 1 ? rest[1] : '\0';
            if (second == '!' && slice(rest, 0, 4) == "<!--") {
                markupKind = Markup::Skip;
                const std::size_t e = rest.find("-->", 4);
                if (e != std::string_view::npos)
                    end = pos + e + 2;
            } else if (second == '!' && slice(rest, 0, 9) == "<![CDATA[") {
                markupKind = Markup::CData;
                const std::size_t e = rest.find("]]>", 9);
                if (e != std::string_view::npos) {
                    bodyStart = pos + 9;
                    bodyEnd = pos + e;
                    end = pos + e + 2;
                }
            } else if (second == '?') {
                markupKind = Markup::Skip;
                const std::size_t e = rest.find("?>", 2);
                if (e != std::string_view::npos)
                    end = pos + e + 1;
            } else if (second == '!') {
                if (rest.size() >= 9 || part.atEnd())
                    return malformed("a declaration the sheet may not hold");
            } else {
                char quote = 0;
                for (std::size_t i = 1; i < rest.size(); ++i) {
                    const char c = rest[i];
                    if (quote) {
                        if (c == quote)
                            quote = 0;
                    } else if (c == '"' || c == '\'') {
                        quote = c;
                    } else if (c == '>') {
                        end = pos + i;
                        break;
                    } else if (c == '<') {
                        return malformed("a tag is not closed");
                    }
                }
            }
            if (end == std::string_view::npos) {
                if (rest.size() > MaxMarkup)
                    return malformed("a tag is too long");
                if (!refill())
                    return part.error().isEmpty() ? malformed("Premature end of document.") : damaged(part.error());
                continue;
            }
            const std::string_view markup = slice(buffer, pos, end + 1 - pos);
            pos = end + 1;
            if (markupKind == Markup::Skip)
                continue;
            if (markupKind == Markup::CData) {
                if (depth == 0)
                    return malformed("text outside the document element");
                if (inValue || inInlineText) {
                    appendDecoded(content, slice(buffer, bodyStart, bodyEnd - bodyStart), false);
                    if (content.size() > 4'000'000)
                        return damaged(QStringLiteral("a cell holds too much text"));
                }
                continue;
            }

            // A tag: <name ...>, <name .../> or </name>.
            const bool closing = markup.size() > 1 && markup[1] == '/';
            const bool selfClosing = !closing && markup.size() > 2 && markup[markup.size() - 2] == '/';
            std::size_t nameStart = closing ? 2 : 1;
            std::size_t nameEnd = nameStart;
            const std::size_t bodyLimit = markup.size() - (selfClosing ? 2 : 1);
            while (nameEnd < bodyLimit && !isXmlSpace(markup[nameEnd]))
                ++nameEnd;
            const std::string_view tagName = slice(markup, nameStart, nameEnd - nameStart);
            if (tagName.empty())
                return malformed("a tag has no name");
            const std::string_view attributes = slice(markup, nameEnd, bodyLimit - nameEnd);
            const std::string_view tag = localPart(tagName);

            if (closing) {
                if (depth == 0 || !same(open[depth - 1], tagName))
                    return malformed("an end tag does not match its start tag");
                if (!trimAscii(attributes).empty())
                    return malformed("an end tag holds more than its name");
                --depth;
            } else {
                if (rootSeen && depth == 0)
                    return malformed("content after the document element");
                rootSeen = true;
                if (!selfClosing) {
                    if (depth >= MaxDepth)
                        return malformed("elements are nested too deeply");
                    if (open.size() <= depth)
                        open.emplace_back();
                    open[depth++].assign(tagName);
                }
            }

            if (!closing) {
                if (same(tag, "c")) {
                    std::string_view r, t;
                    bool hasR = false, hasT = false;
                    if (!findAttribute(attributes, "r", &r, &hasR) || !findAttribute(attributes, "t", &t, &hasT))
                        return malformed("an attribute is malformed");
                    if (r.find('&') != std::string_view::npos || t.find('&') != std::string_view::npos) {
                        std::string decodedR, decodedT;
                        if (!appendDecoded(decodedR, r) || !appendDecoded(decodedT, t))
                            return malformed("a character reference is invalid");
                        hasR = !decodedR.empty();
                        if (!hasR)
                            ++column;
                        else if (!cellAddress(decodedR, &row, &column))
                            return damaged(QStringLiteral("a cell address is malformed"));
                        type = decodedT;
                    } else {
                        if (r.empty())
                            ++column;
                        else if (!cellAddress(r, &row, &column))
                            return damaged(QStringLiteral("a cell address is malformed"));
                        type.assign(t);
                    }
                    if (row < 1 || row > MaxRows || column < 1 || column > MaxColumns)
                        return damaged(QStringLiteral("a cell lies outside the sheet"));
                    content.clear();
                    inCell = true;
                } else if (inCell && same(tag, "v")) {
                    inValue = true;
                    content.clear();
                } else if (same(tag, "row")) {
                    std::string_view r;
                    bool hasR = false;
                    if (!findAttribute(attributes, "r", &r, &hasR))
                        return malformed("an attribute is malformed");
                    std::string decoded;
                    if (!appendDecoded(decoded, r))
                        return malformed("a character reference is invalid");
                    row = decoded.empty() ? row + 1 : rowNumber(decoded);
                    column = 0;
                    if (row < 1 || row > MaxRows)
                        return damaged(QStringLiteral("a row number is out of range"));
                } else if (inCell && same(tag, "is")) {
                    inInline = true;
                    content.clear();
                } else if (inInline && same(tag, "rPh")) {
                    ++phonetic;
                } else if (inInline && same(tag, "t") && phonetic == 0) {
                    inInlineText = true;
                } else if (same(tag, "dimension")) {
                    std::string_view ref;
                    bool hasRef = false;
                    if (!findAttribute(attributes, "ref", &ref, &hasRef))
                        return malformed("an attribute is malformed");
                    std::string decoded;
                    if (appendDecoded(decoded, ref))
                        reserveFor(QString::fromUtf8(decoded.data(), static_cast<qsizetype>(decoded.size())));
                }
            }
            if (closing || selfClosing) {
                if (same(tag, "v")) {
                    inValue = false;
                } else if (same(tag, "t")) {
                    inInlineText = false;
                } else if (same(tag, "rPh")) {
                    --phonetic;
                } else if (same(tag, "is")) {
                    inInline = false;
                } else if (same(tag, "c") && inCell) {
                    inCell = false;
                    const QString error = commitCell(row, column, type, content);
                    if (!error.isEmpty())
                        return error;
                    const std::uint64_t key =
                        (static_cast<std::uint64_t>(row) << 16) | static_cast<std::uint64_t>(column);
                    if (key < lastKey)
                        sorted = false;
                    lastKey = key;
                }
            }
        }
        if (!part.error().isEmpty())
            return damaged(part.error());
        if (!rootSeen || depth != 0)
            return malformed("Premature end of document.");
        if (!sorted) {
            std::stable_sort(m_book.m_cells.begin(), m_book.m_cells.end(), [](const Stored &a, const Stored &b) {
                return a.row != b.row ? a.row < b.row : a.column < b.column;
            });
        }
        m_book.index();
        return {};
    }

    // A cell's "r" attribute, e.g. "AB12".
    static bool cellAddress(std::string_view text, std::int64_t *row, int *column)
    {
        std::size_t i = 0;
        int col = 0;
        while (i < text.size() && i < 3 && text[i] >= 'A' && text[i] <= 'Z')
            col = col * 26 + (text[i++] - 'A' + 1);
        std::int64_t r = 0;
        std::size_t digits = 0;
        while (i < text.size() && digits < 7 && text[i] >= '0' && text[i] <= '9') {
            r = r * 10 + (text[i++] - '0');
            ++digits;
        }
        if (col > 0 && col <= MaxColumns && digits > 0 && i == text.size() && r >= 1 && r <= MaxRows) {
            *row = r;
            *column = col;
            return true;
        }
        // Anything unusual: the general address reader decides.
        const QString general = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        return parseAddress(general, row, column);
    }

    // A row's "r" attribute; 0 when it is no number.
    static std::int64_t rowNumber(std::string_view text)
    {
        std::int64_t r = 0;
        if (!text.empty() && text.size() <= 9) {
            bool plain = true;
            for (const char c : text) {
                if (c < '0' || c > '9') {
                    plain = false;
                    break;
                }
                r = r * 10 + (c - '0');
            }
            if (plain)
                return r;
        }
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLongLong();
    }

    QString commitCell(std::int64_t row, int column, const std::string &type, std::string &content)
    {
        if ((type.empty() || type == "n") && isAscii(content)) {
            // A number: the common case, read without building a string.
            if (content.size() > 1'000'000)
                return damaged(QStringLiteral("a cell holds too much text"));
            if (trimAscii(content).empty())
                return {}; // a formatted cell without a value
            Stored cell{static_cast<std::uint32_t>(row), static_cast<std::uint16_t>(column), Kind::Number, {0.0}};
            cell.number = content.size() <= 80
                ? NumberText::val(content.data(), content.size())
                : NumberText::val(QString::fromLatin1(content.data(), static_cast<qsizetype>(content.size())));
            if (static_cast<std::int64_t>(m_book.m_cells.size()) >= MaxCells)
                return QStringLiteral("The Excel workbook is too large to read: its sheet holds more than %1 cells.")
                    .arg(MaxCells);
            m_book.m_cells.push_back(cell);
            return {};
        }
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString text = decoder.decode(QByteArrayView(content.data(), static_cast<qsizetype>(content.size())));
        if (decoder.hasError())
            return damaged(QStringLiteral("malformed XML (a text is not valid UTF-8)"));
        if (text.size() > 1'000'000)
            return damaged(QStringLiteral("a cell holds too much text"));
        return commitCell(row, column, QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size())), text);
    }

    // Room for the cells the sheet says it spans (address space only: pages
    // that stay unused cost nothing).
    void reserveFor(const QString &range)
    {
        const QStringList corners = range.split(QLatin1Char(':'));
        std::int64_t r1 = 0, r2 = 0;
        int c1 = 0, c2 = 0;
        if (corners.size() != 2 || !parseAddress(corners[0], &r1, &c1) || !parseAddress(corners[1], &r2, &c2))
            return;
        const std::int64_t cells = std::max<std::int64_t>(0, r2 - r1 + 1) * std::max(0, c2 - c1 + 1);
        // The range is only a claim: a small sheet claiming the whole grid
        // gets no more room than its own bytes can fill (a cell takes well
        // over 8 bytes of markup).
        const std::int64_t room = std::max<qint64>(m_sheetBytes, 0) / 8 + 16;
        m_book.m_cells.reserve(static_cast<std::size_t>(std::min({cells, room, MaxCells})));
    }

    QString commitCell(std::int64_t row, int column, const QString &type, QString &content)
    {
        Stored cell{static_cast<std::uint32_t>(row), static_cast<std::uint16_t>(column), Kind::Empty, {0.0}};
        if (type == QLatin1String("s")) {
            if (content.isEmpty())
                return {};
            bool ok = false;
            const qlonglong index = content.trimmed().toLongLong(&ok);
            if (!ok || index < 0 || index >= static_cast<qlonglong>(m_sharedCount))
                return damaged(QStringLiteral("a cell names a text that the workbook lacks"));
            cell.kind = Kind::Text;
            cell.text = static_cast<std::uint32_t>(index);
        } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr") || type == QLatin1String("d")
                   || type == QLatin1String("e")) {
            if (type != QLatin1String("e") && content.isEmpty())
                return {};
            cell.kind = type == QLatin1String("e") ? Kind::Error : Kind::Text;
            cell.text = static_cast<std::uint32_t>(m_book.m_texts.size());
            if (!addText(std::move(content)))
                return QStringLiteral("The Excel workbook is too large to read.");
            content = QString();
        } else if (type == QLatin1String("b")) {
            if (content.isEmpty())
                return {};
            cell.kind = Kind::Boolean;
            cell.number = content.trimmed() == QLatin1String("0") ? 0.0 : 1.0;
        } else {
            if (QStringView(content).trimmed().isEmpty())
                return {}; // a formatted cell without a value
            cell.kind = Kind::Number;
            cell.number = leadingNumber(content);
        }
        if (static_cast<std::int64_t>(m_book.m_cells.size()) >= MaxCells)
            return QStringLiteral("The Excel workbook is too large to read: its sheet holds more than %1 cells.")
                .arg(MaxCells);
        m_book.m_cells.push_back(cell);
        return {};
    }

    Workbook &m_book;
    QuaZip &m_zip;
    ReadBlock m_block;
    qint64 m_sheetBytes = 0; // the sheet's unpacked size as its zip entry claims it
    std::size_t m_sharedCount = 0;
    std::int64_t m_textChars = 0;
};

Workbook::Workbook() = default;
Workbook::~Workbook() = default;
Workbook::Workbook(Workbook &&) noexcept = default;
Workbook &Workbook::operator=(Workbook &&) noexcept = default;

bool Workbook::open(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *this = Workbook();
        if (error)
            *error = QStringLiteral("The file could not be opened: %1").arg(file.errorString());
        return false;
    }
    return load(file, error);
}

bool Workbook::openBytes(const QByteArray &bytes, QString *error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return load(buffer, error);
}

bool Workbook::load(QIODevice &device, QString *error)
{
    *this = Workbook();
    auto refuse = [&](const QString &message) {
        *this = Workbook();
        if (error)
            *error = message;
        return false;
    };

    const QByteArray head = device.peek(8);
    static const char ole[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (head == QByteArray(ole, 8))
        return refuse(kLegacy);
    if (!head.startsWith("PK\x03\x04"))
        return refuse(kNotWorkbook);

    QuaZip zip(&device);
    if (!zip.open(QuaZip::mdUnzip))
        return refuse(kNotWorkbook);
    QString message;
    try {
        Loader loader(*this, zip);
        message = loader.load();
    } catch (const std::bad_alloc &) {
        message = QStringLiteral("The Excel workbook is too large to read.");
    }
    zip.close();
    if (!message.isEmpty())
        return refuse(message);
    return true;
}

QString Workbook::activeSheetName() const
{
    return m_activeSheet < m_sheetNames.size() ? m_sheetNames.at(m_activeSheet) : QString();
}

void Workbook::index()
{
    // Later duplicates of one address replace earlier ones.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (kept > 0 && m_cells[kept - 1].row == m_cells[i].row && m_cells[kept - 1].column == m_cells[i].column)
            m_cells[kept - 1] = m_cells[i];
        else
            m_cells[kept++] = m_cells[i];
    }
    m_cells.resize(kept);

    m_maxRow = m_cells.empty() ? 0 : m_cells.back().row;
    m_rowStart.assign(static_cast<std::size_t>(m_maxRow) + 2, 0);
    std::size_t i = 0;
    for (std::int64_t r = 1; r <= m_maxRow + 1; ++r) {
        while (i < m_cells.size() && m_cells[i].row < r)
            ++i;
        m_rowStart[static_cast<std::size_t>(r)] = static_cast<std::uint32_t>(i);
    }
    m_columns.clear();
    for (const Stored &c : m_cells) {
        if (c.kind == Kind::Text && m_texts[c.text].isEmpty())
            continue;
        if (c.column >= m_columns.size())
            m_columns.resize(static_cast<std::size_t>(c.column) + 1);
        ColumnStats &s = m_columns[c.column];
        ++s.count;
        s.last = std::max<std::int64_t>(s.last, c.row);
    }
}

const Workbook::Stored *Workbook::find(std::int64_t row, int column) const
{
    if (row < 1 || row > m_maxRow || column < 1)
        return nullptr;
    const auto begin = m_cells.begin() + m_rowStart[static_cast<std::size_t>(row)];
    const auto end = m_cells.begin() + m_rowStart[static_cast<std::size_t>(row) + 1];
    const auto it = std::lower_bound(begin, end, column, [](const Stored &c, int col) { return c.column < col; });
    return it != end && it->column == column ? &*it : nullptr;
}

Workbook::Cell Workbook::cell(std::int64_t row, int column) const
{
    Cell out;
    const Stored *s = find(row, column);
    if (!s)
        return out;
    out.kind = s->kind;
    if (s->kind == Kind::Text || s->kind == Kind::Error)
        out.text = m_texts[s->text];
    else
        out.number = s->number;
    return out;
}

Workbook::Cell Workbook::cell(const QString &address) const
{
    std::int64_t row = 0;
    int column = 0;
    return parseAddress(address, &row, &column) ? cell(row, column) : Cell();
}

QString Workbook::text(std::int64_t row, int column) const
{
    const Stored *s = find(row, column);
    if (!s)
        return {};
    switch (s->kind) {
    case Kind::Text:
    case Kind::Error:
        return m_texts[s->text];
    case Kind::Number:
        return NumberText::str(s->number);
    case Kind::Boolean:
        return s->number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Kind::Empty:
        break;
    }
    return {};
}

QString Workbook::text(const QString &address) const
{
    std::int64_t row = 0;
    int column = 0;
    return parseAddress(address, &row, &column) ? text(row, column) : QString();
}

double Workbook::value(std::int64_t row, int column) const
{
    const Stored *s = find(row, column);
    if (!s)
        return 0.0;
    switch (s->kind) {
    case Kind::Number:
    case Kind::Boolean:
        return s->number;
    case Kind::Text:
        return NumberText::val(m_texts[s->text]);
    case Kind::Error:
    case Kind::Empty:
        break;
    }
    return 0.0;
}

std::int64_t Workbook::countA(int column) const
{
    return column >= 0 && static_cast<std::size_t>(column) < m_columns.size() ? m_columns[column].count : 0;
}

std::int64_t Workbook::lastRow(int column) const
{
    return column >= 0 && static_cast<std::size_t>(column) < m_columns.size() ? m_columns[column].last : 0;
}

bool Workbook::parseColumn(QStringView letters, int *column)
{
    if (letters.isEmpty())
        return false;
    std::int64_t col = 0;
    for (const QChar c : letters) {
        // ASCII only: toUpper would turn some other letters into A-Z.
        if (c.unicode() >= 128 || !c.isLetter())
            return false;
        col = col * 26 + (c.toUpper().unicode() - 'A' + 1);
        if (col > MaxColumns)
            return false;
    }
    *column = static_cast<int>(col);
    return true;
}

bool Workbook::parseAddress(QStringView address, std::int64_t *row, int *column)
{
    int i = 0;
    const QStringView a = address.trimmed();
    while (i < a.size() && a.at(i).isLetter() && a.at(i).unicode() < 128)
        ++i;
    int col = 0;
    if (!parseColumn(a.first(i), &col) || i == a.size())
        return false;
    std::int64_t r = 0;
    for (; i < a.size(); ++i) {
        if (!a.at(i).isDigit() || a.at(i).unicode() >= 128)
            return false;
        r = r * 10 + (a.at(i).unicode() - '0');
        if (r > MaxRows)
            return false;
    }
    if (r < 1)
        return false;
    *row = r;
    *column = col;
    return true;
}

QString Workbook::columnName(int column)
{
    QString name;
    while (column > 0) {
        const int rem = (column - 1) % 26;
        name.prepend(QChar('A' + rem));
        column = (column - 1) / 26;
    }
    return name;
}
