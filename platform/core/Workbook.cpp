/*
 * Reads an .xlsx workbook, from a file or from bytes, into a Workbook. After the leading bytes
 * pass a check, a Loader follows the package relationships to the workbook part, its sheet list,
 * the active sheet and the shared texts, unpacking every part through one shared ReadBlock. The
 * active sheet is read in one of two ways: QXmlStreamReader for sheets not in plain UTF-8, or a
 * byte scanner otherwise. For a large sheet, the scanner cuts the unpacked XML at row start tags,
 * scans the pieces on worker threads and joins them in cut order. Cells land in m_cells as Stored
 * records, with their texts in m_texts; index() then builds the row starts and column counts that
 * the lookups need. Any refusal resets the Workbook to empty and returns a message.
 */
#include "platform/core/Workbook.h"

#include "platform/core/MemoryTuning.h"
#include "platform/core/NumberText.h"
#include "platform/core/ParallelRows.h"
#include "platform/core/VisibleText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>

namespace {

// The message for a file whose first eight bytes match the signature that load() tests before
// trying the zip.
const QString kLegacy = QStringLiteral(
    "This file is an Excel 97-2003 workbook (.xls), which cannot be read. Save it in Excel as an Excel "
    "workbook (.xlsx) and choose that file.");
// Used when the leading bytes are not a zip header, when QuaZip cannot open the archive, or when
// the workbook part that the package relationships name is absent.
const QString kNotWorkbook = QStringLiteral("This file is not an Excel workbook (.xlsx).");

// Every fault found inside an opened package goes through this one message form, so callers only
// test for an empty string.
QString damaged(const QString &why)
{
    return QStringLiteral("The Excel workbook could not be read: %1").arg(why);
}

// The part's name comes from the file: quoted so that every character of it shows.
QString missingPart(const QString &name)
{
    // A limit of 200 characters instead of the default 40, so that a typical part path shows in
    // full.
    return QStringLiteral("the part %1 is missing").arg(VisibleText::quoted(name, 200));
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
        // The block grows only when the previous read filled it, a sign that the part has more to
        // come. On the first call, size and last read are both 0, so it allocates 16 KB. Full
        // reads then double it (32 KB, 64 KB, and so on) until it reaches 1 MB. The reset drops
        // the old bytes, which callers have already copied out.
        if (m_last == static_cast<qint64>(m_size) && m_size < MaxBlock) {
            m_size = std::min(MaxBlock, std::max(MinBlock, m_size * 2));
            m_bytes.reset(new char[m_size]); // no zero fill: every byte used is read into first
        }
        // m_last is kept so that the next call can tell whether this read filled the block.
        m_last = file.read(m_bytes.get(), static_cast<qint64>(m_size));
        return m_last;
    }
    // Valid only until the next read(), which may replace the buffer. PartReader and PartBytes
    // copy each block before asking for another.
    const char *data() const { return m_bytes.get(); }

private:
    // 16 KB and 1 MB. The block is never shrunk, so a small part read after a large one reuses the
    // large block.
    static constexpr std::size_t MinBlock = 16 << 10;
    static constexpr std::size_t MaxBlock = 1 << 20;
    // Owned here. One ReadBlock lives in the Loader and is lent by reference to every part reader.
    std::unique_ptr<char[]> m_bytes;
    // Zero until the first read, so the first read() always allocates.
    std::size_t m_size = 0;
    // The result of the last read: the block's size when it was filled, less at the end, negative
    // on a fault.
    qint64 m_last = 0;
};

// A zip member read as XML in blocks, with a cap on the bytes it may unpack.
class PartReader
{
public:
    // A member that is absent, or that cannot be opened, marks the reader missing instead of
    // failing. The name is matched case-insensitively against the zip directory.
    PartReader(QuaZip &zip, const QString &name, ReadBlock &block) : m_file(&zip), m_block(block)
    {
        if (!zip.setCurrentFile(name, QuaZip::csInsensitive) || !m_file.open(QIODevice::ReadOnly))
            m_missing = true;
    }
    // Closes the member only if the constructor managed to open it.
    ~PartReader()
    {
        if (m_file.isOpen())
            m_file.close();
    }

    bool missing() const { return m_missing; }
    // The unpacked size the zip directory claims (not trusted: only a hint).
    qint64 declaredSize() const { return m_missing ? 0 : m_file.usize(); }
    // The reader starts with no data; next() feeds it one block at a time.
    QXmlStreamReader &xml() { return m_xml; }

    // The next token; Invalid at the end or on an error (see error()).
    QXmlStreamReader::TokenType next()
    {
        // QXmlStreamReader reports PrematureEndOfDocumentError when it needs more input. This loop
        // answers that error with the next block and retries, so callers see only real tokens,
        // Invalid at the end, or Invalid on a fault.
        for (;;) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::EndDocument) {
                m_done = true;
                return QXmlStreamReader::Invalid;
            }
            // Only this error triggers a refill. Any other Invalid token is a real XML fault,
            // returned as it is for error() to describe.
            if (token == QXmlStreamReader::Invalid
                && m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !m_eof) {
                const qint64 n = m_block.read(m_file);
                // A read of 0 with no zip error is a clean end of the member. If the XML is not
                // finished by then, error() finds the reader's premature-end error and reports
                // malformed XML.
                if (n <= 0) {
                    m_eof = true;
                    if (n < 0 || m_file.getZipError() != UNZ_OK)
                        m_error = QStringLiteral("a part of the file is damaged");
                    return QXmlStreamReader::Invalid;
                }
                // The cap counts the bytes actually unpacked, not the size the zip directory
                // claims. A part whose directory entry understates its size still stops at
                // MaxPartBytes.
                m_total += n;
                if (m_total > Workbook::MaxPartBytes) {
                    m_error = QStringLiteral("a part of the file is too large");
                    return QXmlStreamReader::Invalid;
                }
                // The block is copied into a QByteArray because the next read reuses, and may
                // replace, the shared buffer.
                m_xml.addData(QByteArray(m_block.data(), static_cast<qsizetype>(n)));
                continue;
            }
            return token;
        }
    }

    // Empty when the part was read to its end without a fault.
    QString error() const
    {
        // Order matters: a fault of the zip or the cap takes precedence, then a document that
        // ended normally, then the parser's own error. A reader stopped by the caller before the
        // end with no fault gives an empty string.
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
    // The same opening rule as PartReader: absence or a failed open marks the part missing.
    PartBytes(QuaZip &zip, const QString &name, ReadBlock &block) : m_file(&zip), m_block(block)
    {
        if (!zip.setCurrentFile(name, QuaZip::csInsensitive) || !m_file.open(QIODevice::ReadOnly))
            m_missing = true;
    }
    // Closes only a member that was opened.
    ~PartBytes()
    {
        if (m_file.isOpen())
            m_file.close();
    }

    bool missing() const { return m_missing; }
    // Only a hint from the zip directory; readSheet uses it to choose between reading in order and
    // reading in pieces.
    qint64 declaredSize() const { return m_missing ? 0 : m_file.usize(); }
    // True once a read returned nothing, failed, or passed the cap. scan() uses it to tell a block
    // end from the end of the part.
    bool atEnd() const { return m_eof; }
    const QString &error() const { return m_error; }

    // Appends the next block to `buffer`; false at the end or on a fault.
    bool more(std::string &buffer)
    {
        if (m_eof)
            return false;
        const qint64 n = m_block.read(m_file);
        // Bytes are appended before the checks, so a caller that reads the buffer after a false
        // return may see a last block over the cap.
        if (n > 0)
            buffer.append(m_block.data(), static_cast<std::size_t>(n));
        if (n <= 0) {
            m_eof = true;
            if (n < 0 || m_file.getZipError() != UNZ_OK)
                m_error = QStringLiteral("a part of the file is damaged");
            return false;
        }
        m_total += n;
        // The same limit as PartReader, counted over the whole part, not per block.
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

// The four whitespace characters XML allows between markup.
inline bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Also counts \v and \f (9 to 13). Used only to test whether text is blank, never to split tokens.
inline bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// True for an empty view. Callers use it to keep to byte-wise fast paths when no multi-byte UTF-8
// is present.
bool isAscii(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Returns a view into the same bytes; nothing is copied.
std::string_view trimAscii(std::string_view text)
{
    while (!text.empty() && isAsciiSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Standard UTF-8 encoding of one code point. Callers have already refused surrogates and values
// above 0x10FFFF. Example: U+00E9 gives C3 A9, and U+1F600 gives F0 9F 98 80.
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
    // Copies plain runs in bulk and stops only at '&' (when references are resolved) or '\r'.
    std::size_t i = 0;
    while (i < raw.size()) {
        std::size_t j = i;
        // With references false, as for a CDATA body, '&' is plain text and only line ends are
        // changed.
        while (j < raw.size() && (raw[j] != '&' || !references) && raw[j] != '\r')
            ++j;
        out.append(raw.data() + i, j - i);
        if (j == raw.size())
            break;
        // CR and CRLF each become one LF, so "a\r\nb" and "a\rb" both give "a\nb".
        if (raw[j] == '\r') {
            out += '\n';
            i = j + 1;
            if (i < raw.size() && raw[i] == '\n')
                ++i;
            continue;
        }
        // A reference must close within 12 bytes of its '&'. "&#x10FFFF;" has its ';' 9 bytes on,
        // so the longest valid code point fits. A reference padded with many zeros is refused.
        const std::size_t semi = raw.find(';', j + 1);
        if (semi == std::string_view::npos || semi - j > 12)
            return false;
        const std::string_view name = raw.substr(j + 1, semi - j - 1);
        // Only the five entities XML predefines are known; any other name makes the whole text
        // invalid.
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
            // Only a lowercase 'x' marks hexadecimal, as XML requires; "&#X41;" is refused.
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
                // Checked after each digit, so the value can never overflow char32_t, however many
                // digits follow. Example: "&#65;" gives 6, then 65, which is 'A'.
                code = code * (hex ? 16 : 10) + static_cast<char32_t>(d);
                if (code > 0x10FFFF)
                    return false;
            }
            // NUL and surrogate code points are not characters XML may hold, and UTF-8 cannot
            // encode surrogates.
            if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
                return false;
            appendUtf8(out, code);
        } else {
            return false;
        }
        // Reading resumes after the ';'.
        i = semi + 1;
    }
    return true;
}

// The local part of an element or attribute name ("x:c" -> "c").
// A part of a view; `from` lies within it. Unchecked, unlike substr.
inline std::string_view slice(std::string_view v, std::size_t from, std::size_t count = std::string_view::npos)
{
    // `from` must not exceed v.size(); the count is clamped to what remains.
    return std::string_view(v.data() + from, std::min(count, v.size() - from));
}

// Equality of two short names, without a library call per tag.
inline bool same(std::string_view a, std::string_view b)
{
    // A plain loop; the callers compare names of a few bytes, where this avoids a call per tag.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// rfind makes "a:b:c" give "c", and a name with no colon is returned whole.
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
    // Walks name="value" pairs. Values are returned raw, with references not yet resolved; callers
    // run appendDecoded on them.
    std::size_t i = 0;
    const std::size_t n = attributes.size();
    for (;;) {
        while (i < n && isXmlSpace(attributes[i]))
            ++i;
        // A '/' is accepted only as the very last byte. An empty text, or one that is only blanks,
        // is well formed and finds nothing.
        if (i >= n || attributes[i] == '/')
            return i >= n || i + 1 == n;
        const std::size_t nameStart = i;
        while (i < n && attributes[i] != '=' && !isXmlSpace(attributes[i]))
            ++i;
        const std::string_view name = slice(attributes, nameStart, i - nameStart);
        while (i < n && isXmlSpace(attributes[i]))
            ++i;
        // A name must be followed by '=' after optional blanks. A bare name or a stray token
        // refuses the whole attribute text.
        if (name.empty() || i >= n || attributes[i] != '=')
            return false;
        ++i;
        while (i < n && isXmlSpace(attributes[i]))
            ++i;
        if (i >= n || (attributes[i] != '"' && attributes[i] != '\''))
            return false;
        const char quote = attributes[i++];
        // The value runs to the next quote of the same kind, so the other kind of quote may appear
        // inside it.
        const std::size_t close = attributes.find(quote, i);
        if (close == std::string_view::npos)
            return false;
        // The first match by local name wins: "x:r" matches "r". Later pairs are still parsed so
        // that malformed text anywhere is refused.
        if (!*found && localPart(name) == localName) {
            *found = true;
            *value = slice(attributes, i, close - i);
        }
        i = close + 1;
    }
}

// unitOf lets escapeAt read std::string bytes and QString units with the same code.
inline char16_t unitOf(char c)
{
    return static_cast<unsigned char>(c);
}

inline char16_t unitOf(QChar c)
{
    return c.unicode();
}

// The code unit of an Office text escape "_xHHHH_" at `at`, or -1.
template <class Text>
int escapeAt(const Text &text, std::size_t at)
{
    // Needs the full seven units "_xHHHH_" with a lowercase 'x'; the four hex digits may be either
    // case. Example: "_x000D_" gives 13, and "_x00e9_" gives 0xE9.
    if (at + 7 > static_cast<std::size_t>(text.size()) || unitOf(text[at]) != '_' || unitOf(text[at + 1]) != 'x'
        || unitOf(text[at + 6]) != '_')
        return -1;
    int unit = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const char16_t c = unitOf(text[i]);
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0)
            return -1;
        unit = unit * 16 + d;
    }
    return unit;
}

// Resolves the "_xHHHH_" escapes Excel writes in a text from `from` on (a
// carriage return is "_x000D_"). Read left to right, so "_x005F_" (an
// underscore) before an escape leaves that one as written. A surrogate counts
// only as half of a pair; a lone one stays as written, since UTF-8 cannot hold
// it. In place: a character never takes more room than its escape.
template <class Text>
void decodeOfficeEscapes(Text &text, std::size_t from)
{
    // Starts at the first "_x", so a text without escapes costs one search and is left untouched.
    const auto size = static_cast<std::size_t>(text.size());
    std::size_t i = from;
    if constexpr (std::is_same_v<Text, std::string>) {
        i = text.find("_x", from);
    } else {
        const auto found = text.indexOf(QLatin1String("_x"), static_cast<qsizetype>(from));
        i = found < 0 ? std::string::npos : static_cast<std::size_t>(found);
    }
    // Fewer than seven units after the first "_x" cannot hold an escape.
    if (i == std::string::npos || i + 7 > size)
        return;
    // out is the write position and never passes the read position i.
    std::size_t out = i;
    while (i < size) {
        int unit = escapeAt(text, i);
        int low = -1;
        // A high surrogate counts only when an escaped low surrogate follows at once.
        // "_xD83D__xDE00_" becomes U+1F600: four UTF-8 bytes, or two QChars, in place of 14 units.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            low = escapeAt(text, i + 7);
            if (low < 0xDC00 || low > 0xDFFF)
                unit = -1;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            unit = -1;
        }
        // Not an escape: one unit is copied and reading moves on one unit. In "_x005F_x0041_", the
        // first seven units give '_'. The 'x' that follows does not start an escape, so the result
        // is "_x0041_".
        if (unit < 0) {
            text[out++] = text[i++];
            continue;
        }
        // A BMP character takes at most three UTF-8 bytes for seven escape bytes, and a pair takes
        // four for fourteen, so writing in place never overtakes the read position.
        if constexpr (std::is_same_v<Text, std::string>) {
            std::string bytes;
            appendUtf8(bytes, low < 0 ? char32_t(unit) : char32_t(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
            for (const char b : bytes)
                text[out++] = b;
        } else {
            text[out++] = QChar(char16_t(unit));
            if (low >= 0)
                text[out++] = QChar(char16_t(low));
        }
        i += low < 0 ? 7 : 14;
    }
    // Cuts off what the shrunken text left behind.
    text.resize(static_cast<decltype(text.size())>(out));
}

// QXmlStreamReader gives local names (namespace processing is on by default), so "r:id" matches
// "id". An absent attribute and an empty one both give an empty view.
QStringView attributeView(const QXmlStreamAttributes &attributes, QLatin1String localName)
{
    for (const auto &a : attributes)
        if (a.name() == localName)
            return a.value();
    return {};
}

// Copies the view, which points into the reader's current token.
QString attribute(const QXmlStreamReader &xml, QLatin1String localName)
{
    return attributeView(xml.attributes(), localName).toString();
}

// Reads a whole small part, running `onStart` for each element start.
template <class F>
QString readSmallPart(QuaZip &zip, ReadBlock &block, const QString &name, bool required, F onStart)
{
    // Returns an empty string on success. A missing optional part is also empty, so callers cannot
    // tell it from a present part.
    PartReader part(zip, name, block);
    if (part.missing())
        return required ? damaged(missingPart(name)) : QString();
    // Reads to the end even after the callback has found what it wants, so a damaged part is
    // reported.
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
    // A leading '/' names a path from the package root, which the zip holds without that slash.
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    // cleanPath resolves "." and "..". Base "xl" with target "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml", and "../docProps/app.xml" gives "docProps/app.xml".
    return QDir::cleanPath(baseFolder.isEmpty() ? target : baseFolder + QLatin1Char('/') + target);
}

QString folderOf(const QString &part)
{
    // A part at the package root has no folder, so it gives an empty string.
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

QString relsOf(const QString &part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". A root part "a.xml" gives
    // "_rels/a.xml.rels", with no leading slash.
    return folderOf(part) + (slash < 0 ? QString() : QStringLiteral("/")) + QStringLiteral("_rels/")
        + part.mid(slash + 1) + QStringLiteral(".rels");
}

} // namespace

namespace {

// Cells whose stored value is an index into the book's texts.
bool holdsText(Workbook::Kind kind)
{
    // For these kinds, the Stored record's text field is an index into m_texts. For Number and
    // Boolean, the number field is used instead. The piece join shifts only these indices.
    return kind == Workbook::Kind::Text || kind == Workbook::Kind::Error || kind == Workbook::Kind::Formula;
}

// Zero means automatic. Set by setSheetReading; atomic because loads may run on several threads.
std::atomic<int> g_sheetThreads{0};
std::atomic<std::int64_t> g_sheetPieceBytes{0};

// Threads a sheet is read with: one per core, at most 16.
int sheetThreads()
{
    // A positive override wins. Otherwise one thread per CPU, clamped to 1..16.
    const int forced = g_sheetThreads.load();
    if (forced > 0)
        return forced;
    return std::clamp(ParallelRows::cpus(), 1, 16);
}

// Bytes of XML a piece of a sheet holds at least; a sheet under twice that is
// read in order.
std::size_t sheetPieceBytes()
{
    const std::int64_t forced = g_sheetPieceBytes.load();
    // Default 4 MB per piece, so a sheet the zip lists under 8 MB is read in order.
    return forced > 0 ? static_cast<std::size_t>(forced) : std::size_t(4) << 20;
}

} // namespace

// Applies to every later load in the process. Negative values are stored as 0, which restores the
// automatic choice.
void Workbook::setSheetReading(int threads, std::int64_t pieceBytes)
{
    g_sheetThreads = std::max(threads, 0);
    g_sheetPieceBytes = std::max<std::int64_t>(pieceBytes, 0);
}

// One Loader serves one load() and writes straight into the Workbook's private fields. The order
// is fixed: package relationships, workbook part, workbook relationships, shared texts, then the
// active sheet. The sheet step relies on m_sharedCount, which is known only once the shared texts
// are in.
class Workbook::Loader
{
    // A formula kept with its cell: at most a million characters, which the
    // byte reader collects as up to four bytes each.
    static constexpr qsizetype MaxFormulaChars = 1'000'000;
    // Four bytes per character bound what the byte scanner collects for one formula in UTF-8.
    static constexpr std::size_t MaxCollectedBytes = 4'000'000;

public:
    // Holds references; both the Workbook and the zip must outlive the Loader.
    Loader(Workbook &book, QuaZip &zip) : m_book(book), m_zip(zip) {}

    QString load()
    {
        // The usual main part, kept when the root relationships are absent or name no
        // officeDocument relationship.
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        // Optional: a package without root relationships falls back to the name above.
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
            // A missing main part means the zip is not a workbook at all, which gets a different
            // message than damage does. The probe's scope closes it before the same part is opened
            // again for reading.
            PartReader probe(m_zip, workbookPart, m_block);
            if (probe.missing())
                return kNotWorkbook;
        }
        error = readSmallPart(m_zip, m_block, workbookPart, true, [&](QXmlStreamReader &xml) {
            if (xml.name() == QLatin1String("sheet")) {
                // At most 100000 sheet names. Names and ids are appended together, so the same
                // index serves both lists.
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
        // A tab outside the sheet list falls back to the first sheet.
        if (activeTab < 0 || activeTab >= m_book.m_sheetNames.size())
            activeTab = 0;
        m_book.m_activeSheet = activeTab;

        // Maps each relationship Id to its resolved part path. A repeated Id keeps the last
        // target.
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
        // sheetIds.at is in range because both lists grew in step and activeTab was clamped above.
        const QString sheetPart = targets.value(sheetIds.at(activeTab));
        if (sheetPart.isEmpty())
            return damaged(QStringLiteral("the active sheet is missing"));

        // Shared texts are optional; a sheet may hold only numbers and inline texts.
        if (!sharedStringsPart.isEmpty()) {
            error = readSharedStrings(sharedStringsPart);
            if (!error.isEmpty())
                return error;
        }
        // Everything before this index is a shared text; a sheet's own texts follow. The piece
        // join shifts indices from here on, and a restart in order cuts m_texts back to it.
        m_sharedCount = m_book.m_texts.size();
        m_sharedTextChars = m_textChars;
        return readSheet(sheetPart);
    }

private:
    // Where cells and their texts go: the book itself, or the lists of one
    // piece of the sheet, joined to the book's in order afterwards.
    struct Output
    {
        // Cells are appended in the order they are read; sorting waits for finishSheet.
        std::vector<Stored> &cells;
        std::vector<QString> &texts;
        std::int64_t &textChars;
        // A text's index is textBase plus its place in texts. The book uses 0, because its list
        // already starts with the shared texts.
        std::size_t textBase; // the book's index of texts.front()
        // Only the book's own output reserves room from a <dimension>; pieces size theirs from
        // their bytes.
        bool reserve;         // the sheet's dimension may reserve room
    };

    Output bookOutput() { return Output{m_book.m_cells, m_book.m_texts, m_textChars, 0, true}; }

    // The characters are counted before the push, so a text past the limit is refused without
    // being stored. The limit covers the shared texts plus the sheet's own.
    bool addText(Output &out, QString &&text)
    {
        out.textChars += text.size();
        if (out.textChars > MaxTextChars)
            return false;
        out.texts.push_back(std::move(text));
        return true;
    }

    bool addText(QString &&text)
    {
        // The whole book as the destination: the shared texts, and an in-order sheet read.
        Output out = bookOutput();
        return addText(out, std::move(text));
    }

    QString readSharedStrings(const QString &name)
    {
        // Each <si> becomes one text in document order, so a cell of type "s" with value 5 names
        // the sixth <si>.
        PartReader part(m_zip, name, m_block);
        if (part.missing())
            return damaged(missingPart(name));
        QXmlStreamReader &xml = part.xml();
        bool inItem = false, inText = false;
        // A counter rather than a flag, so that nested <rPh> elements still leave their text out.
        int phonetic = 0;
        QString current;
        qsizetype textStart = 0;
        for (;;) {
            const auto token = part.next();
            if (token == QXmlStreamReader::Invalid)
                break;
            if (token == QXmlStreamReader::StartElement) {
                // A new item clears the text gathered so far; rich-text runs (<r><t>) of one item
                // are joined into it.
                if (xml.name() == QLatin1String("si")) {
                    inItem = true;
                    current.clear();
                } else if (xml.name() == QLatin1String("rPh")) {
                    ++phonetic;
                } else if (xml.name() == QLatin1String("t") && inItem && phonetic == 0) {
                    inText = true;
                    // Remembers where this run starts, so that its escapes are resolved on their
                    // own.
                    textStart = current.size();
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (xml.name() == QLatin1String("si")) {
                    inItem = false;
                    // Stored even when empty, so that the indices of later items stay aligned.
                    if (!addText(std::move(current)))
                        return QStringLiteral("The Excel workbook is too large to read.");
                    // A moved-from QString is reset before reuse.
                    current = QString();
                } else if (xml.name() == QLatin1String("rPh")) {
                    --phonetic;
                } else if (xml.name() == QLatin1String("t")) {
                    // Each run of a rich text is escaped on its own.
                    if (inText)
                        decodeOfficeEscapes(current, static_cast<std::size_t>(textStart));
                    inText = false;
                }
            } else if (token == QXmlStreamReader::Characters && inText) {
                current += xml.text();
                // One item longer than the whole text limit stops reading at once, instead of
                // waiting until the item ends.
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
        // Same cell rules as the byte scanner, read with QXmlStreamReader, for sheets that are not
        // plain UTF-8.
        PartReader part(m_zip, name, m_block);
        if (part.missing())
            return damaged(missingPart(name));
        // Later used by reserveFor to bound what a <dimension> may reserve.
        m_sheetBytes = part.declaredSize();
        QXmlStreamReader &xml = part.xml();
        std::int64_t row = 0;
        int column = 0;
        bool inCell = false, inValue = false, inInline = false, inInlineText = false;
        bool inFormula = false, hasFormula = false;
        // A formula longer than a cell may hold is not kept: unused where a
        // result is stored, and refused only where none is.
        bool formulaTooLong = false;
        int phonetic = 0;
        Output out = bookOutput();
        QString type, content, formula;
        qsizetype textStart = 0;
        type.reserve(16);
        content.reserve(64);
        // Stays true while each cell's key is at least the one before it; finishSheet sorts only
        // when it turned false.
        bool sorted = true;
        std::uint64_t lastKey = 0;

        for (;;) {
            const auto token = part.next();
            if (token == QXmlStreamReader::Invalid)
                break;
            if (token == QXmlStreamReader::StartElement) {
                const auto tag = xml.name();
                if (tag == QLatin1String("dimension")) {
                    // Reserves room from the sheet's own claim of its extent, bounded in
                    // reserveFor.
                    reserveFor(out, attribute(xml, QLatin1String("ref")));
                } else if (tag == QLatin1String("row")) {
                    const QString r = attribute(xml, QLatin1String("r"));
                    // A row without "r" is the one after the previous row: after row 4, it is 5.
                    // toLongLong gives 0 for non-numbers, which the range check refuses.
                    row = r.isEmpty() ? row + 1 : r.toLongLong();
                    // Resets the column, so that cells without "r" in this row count from column
                    // 1.
                    column = 0;
                    if (row < 1 || row > MaxRows)
                        return damaged(QStringLiteral("a row number is out of range"));
                } else if (tag == QLatin1String("c")) {
                    const QXmlStreamAttributes attributes = xml.attributes();
                    const QStringView r = attributeView(attributes, QLatin1String("r"));
                    // A cell without "r" takes the column after the previous cell in the row.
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
                    // The type is copied because the attribute views die with the next token.
                    type = attributeView(attributes, QLatin1String("t")).toString();
                    content.clear();
                    formula.clear();
                    hasFormula = formulaTooLong = false;
                    inCell = true;
                } else if (inCell && tag == QLatin1String("v")) {
                    inValue = true;
                    // A value replaces any text gathered earlier in the cell.
                    content.clear();
                } else if (inCell && tag == QLatin1String("f")) {
                    // A new <f> restarts the formula text and clears the too-long mark of an
                    // earlier one.
                    inFormula = hasFormula = true;
                    formulaTooLong = false;
                    formula.clear();
                } else if (inCell && tag == QLatin1String("is")) {
                    inInline = true;
                    // Inline text replaces any gathered content; its runs append to it.
                    content.clear();
                } else if (inInline && tag == QLatin1String("rPh")) {
                    ++phonetic;
                } else if (inInline && tag == QLatin1String("t") && phonetic == 0) {
                    inInlineText = true;
                    textStart = content.size();
                }
            } else if (token == QXmlStreamReader::EndElement) {
                const auto tag = xml.name();
                if (tag == QLatin1String("v")) {
                    inValue = false;
                } else if (tag == QLatin1String("f")) {
                    inFormula = false;
                } else if (tag == QLatin1String("t")) {
                    // Resolves this run's escapes only, as in the shared texts.
                    if (inInlineText)
                        decodeOfficeEscapes(content, static_cast<std::size_t>(textStart));
                    inInlineText = false;
                } else if (tag == QLatin1String("rPh")) {
                    --phonetic;
                } else if (tag == QLatin1String("is")) {
                    inInline = false;
                } else if (tag == QLatin1String("c") && inCell) {
                    inCell = false;
                    // The formula wins only where no result is stored. A formula cell with a
                    // cached value keeps the value, and its formula text is dropped. A too-long
                    // formula is refused only in the first case.
                    const QString error = hasFormula && noStoredResult(type, content)
                        ? (formulaTooLong ? damaged(QStringLiteral("a cell holds too much text"))
                                          : commitFormula(out, row, column, std::move(formula)))
                        : commitCell(out, row, column, type, content);
                    if (!error.isEmpty())
                        return error;
                    // Columns fit in 16 bits (Stored keeps them as uint16), so the key orders
                    // cells by row, then column. Row 3, column 2 gives 0x30002.
                    const std::uint64_t key = (static_cast<std::uint64_t>(row) << 16) | static_cast<std::uint64_t>(column);
                    if (key < lastKey)
                        sorted = false;
                    lastKey = key;
                }
            } else if (token == QXmlStreamReader::Characters && (inValue || inInlineText)) {
                // Values and inline texts are capped at a million characters per cell.
                content += xml.text();
                if (content.size() > 1'000'000)
                    return damaged(QStringLiteral("a cell holds too much text"));
            } else if (token == QXmlStreamReader::Characters && inFormula && !formulaTooLong) {
                // Formula text past the cap is dropped but reading goes on; the cell is refused
                // later only if its formula is needed.
                formula += xml.text();
                if (formula.size() > MaxFormulaChars) {
                    formulaTooLong = true;
                    formula = QString();
                }
            }
        }
        const QString error = part.error();
        if (!error.isEmpty())
            return damaged(error);
        finishSheet(sorted);
        return {};
    }

    // Whether a sheet's first bytes show plain UTF-8 XML, which the byte
    // scanner reads; anything else goes through the general reader.
    static bool plainUtf8(std::string_view head)
    {
        // A UTF-8 byte-order mark is allowed before the XML.
        if (head.size() >= 3 && head.substr(0, 3) == "\xEF\xBB\xBF")
            head.remove_prefix(3);
        // A UTF-16 sheet starts with its own mark or a zero byte, so it fails here and goes to the
        // general reader.
        if (head.empty() || (head.front() != '<' && !isXmlSpace(head.front())))
            return false;
        // Without a declaration, XML defaults to UTF-8.
        if (head.substr(0, 5) != "<?xml")
            return true;
        // A declaration not closed within the bytes read sends the sheet to the general reader.
        const std::size_t end = head.find("?>");
        if (end == std::string_view::npos)
            return false;
        const std::string_view declaration = head.substr(5, end - 5);
        std::string_view encoding;
        bool found = false;
        // A malformed declaration is left to the general reader, which reports it properly.
        if (!findAttribute(declaration, "encoding", &encoding, &found))
            return false;
        if (!found)
            return true;
        // The encoding name is compared case-insensitively, so "UTF-8" and "utf8" both pass.
        const QByteArray name = QByteArray(encoding.data(), static_cast<qsizetype>(encoding.size())).toLower();
        return name == "utf-8" || name == "utf8";
    }

    // The scanner's state between two bytes of the sheet.
    struct ScanState
    {
        // Entries past depth stay allocated for reuse; only the first `depth` names are open.
        std::vector<std::string> open; // names of the open elements, reused
        std::size_t depth = 0;
        bool rootSeen = false;
        bool first = true;     // before the first byte (a byte-order mark may come)
        // The in-order scan starts true. A piece starts false, because it cannot know the row
        // before its first row.
        bool rowKnown = true;  // false until a piece's first row gives its number
        std::int64_t row = 0;
        int column = 0;
        bool inCell = false, inValue = false, inInline = false, inInlineText = false;
        bool inFormula = false, hasFormula = false;
        bool formulaTooLong = false; // its text past MaxCollectedBytes not kept (see the general reader)
        int phonetic = 0;
        std::string type, content, formula;
        std::string dropped; // formula text checked but not kept
        std::size_t textStart = 0; // where the inline text run being read began in `content`
        bool sorted = true;
        // With firstKey and lastKey, lets the join check order across piece borders.
        bool keyed = false; // a cell has ended
        std::uint64_t firstKey = 0, lastKey = 0;

        // Between two elements, inside the same open elements as `other`:
        // what decides how the bytes after a row start are read.
        bool sameBoundary(const ScanState &other) const
        {
            // Both states must be outside any cell, value, formula or phonetic run, at the same
            // depth and root status. Called with itself, it tests that the scan stopped between
            // elements.
            if (depth != other.depth || rootSeen != other.rootSeen || inCell || inValue || inInline
                || inInlineText || inFormula || phonetic != 0 || other.inCell || other.inValue || other.inInline
                || other.inInlineText || other.inFormula || other.phonetic != 0)
                return false;
            // The same open element names, compared up to depth.
            for (std::size_t i = 0; i < depth; ++i)
                if (open[i] != other.open[i])
                    return false;
            return true;
        }
    };

    // Sorts the cells when the sheet listed them out of order, then indexes them.
    void finishSheet(bool sorted)
    {
        if (!sorted) {
            // A stable sort keeps cells of one address in file order, so index() still keeps the
            // last one written.
            std::stable_sort(m_book.m_cells.begin(), m_book.m_cells.end(), [](const Stored &a, const Stored &b) {
                return a.row != b.row ? a.row < b.row : a.column < b.column;
            });
        }
        // index() needs the sorted order: it drops duplicates and builds the row starts.
        m_book.index();
    }

    // Reads the active sheet with a scanner for the few elements a sheet's
    // cells are made of, straight from the unpacked bytes. A large sheet is
    // read in pieces over the cores (see readSheetInPieces); whatever that
    // cannot take is read again here in order, with the same result.
    QString readSheet(const QString &name)
    {
        // The first 4 KB or so, read only to see the encoding.
        std::string buffer;
        {
            PartBytes part(m_zip, name, m_block);
            if (part.missing())
                return damaged(missingPart(name));
            // Stops after the first block that takes the buffer past 4096 bytes, or at the part's
            // end.
            while (buffer.size() < 4096 && part.more(buffer)) {
            }
            if (!part.error().isEmpty())
                return damaged(part.error());
        }
        // Anything but plain UTF-8 is read by the general reader, which opens the part again from
        // the start.
        if (!plainUtf8(buffer))
            return readSheetXml(name);
        buffer.clear();

        // One scan from a fresh state through the whole part; toEnd makes it insist that the
        // document closes.
        auto inOrder = [this](PartBytes &part) -> QString {
            ScanState state;
            Output out = bookOutput();
            std::string bytes;
            const QString error = scan(state, part, bytes, out, true);
            if (!error.isEmpty())
                return error;
            finishSheet(state.sorted);
            return {};
        };
        const int threads = sheetThreads();
        const std::size_t pieceBytes = sheetPieceBytes();
        {
            PartBytes part(m_zip, name, m_block);
            if (part.missing())
                return damaged(missingPart(name));
            m_sheetBytes = part.declaredSize();
            // Threads do not pay for small sheets. With the 4 MB default, a sheet the zip lists
            // under 8 MB is read in order. The size is only a hint, and both paths give the same
            // result.
            if (threads <= 1 || m_sheetBytes < static_cast<qint64>(2 * pieceBytes))
                return inOrder(part);
            // A value is the finished result; nullopt means the pieces could not stand in for a
            // read in order.
            if (const std::optional<QString> result = readSheetInPieces(part, threads, pieceBytes))
                return *result;
            // Start again in order, from nothing.
            m_book.m_cells.clear();
            m_book.m_texts.resize(m_sharedCount);
            m_textChars = m_sharedTextChars;
        }
        // Opened anew, because the first pass used up the member.
        PartBytes part(m_zip, name, m_block);
        if (part.missing())
            return damaged(missingPart(name));
        return inOrder(part);
    }

    // The source of a piece whose bytes are all in scan()'s buffer already.
    struct NoMoreBytes
    {
        static bool atEnd() { return true; }
        static QString error() { return {}; }
        static bool more(std::string &) { return false; }
    };

    // A piece of the sheet and what scanning it gave.
    struct Piece
    {
        std::string bytes;
        bool last = false;
        // Starts as the assumed boundary state; after scanning, it is the piece's end state, which
        // the join compares.
        ScanState state;
        std::vector<Stored> cells;
        std::vector<QString> texts;
        std::int64_t textChars = 0;
        // Set for any message from scan(), including the one for a first row without a number.
        bool failed = false;
    };

    // Scans a piece; its bytes are used up (the buffer keeps its room).
    void scanPiece(Piece &piece)
    {
        // Room for the cells the bytes likely hold (address space only; a list
        // that needs more grows).
        piece.cells.reserve(piece.bytes.size() / 15 + 1);
        // textBase is m_sharedCount: the piece numbers its texts as if they came right after the
        // shared texts. The join adds the right shift later.
        Output out{piece.cells, piece.texts, piece.textChars, m_sharedCount, false};
        NoMoreBytes source;
        // Scans to the document's end only for the last piece.
        piece.failed = !scan(piece.state, source, piece.bytes, out, piece.last).isEmpty();
        // clear() keeps the capacity, so the buffer can be reused through the spare list.
        piece.bytes.clear();
    }

    // The first row start tag of `bytes` at or after `from`; npos when there
    // is none (or it may be cut off at the end).
    static std::size_t rowStart(std::string_view bytes, std::size_t from)
    {
        // "<row" must be followed by a blank, '>' or '/', so "<rowBreaks" does not count. A match
        // inside a text value is possible; the boundary check in the join catches it.
        for (std::size_t at = bytes.find("<row", from); at != std::string_view::npos;
             at = bytes.find("<row", at + 1)) {
            // A "<row" at the very end of the bytes cannot be judged yet, so none is reported.
            if (at + 4 >= bytes.size())
                return std::string_view::npos;
            const char next = bytes[at + 4];
            if (isXmlSpace(next) || next == '>' || next == '/')
                return at;
        }
        return std::string_view::npos;
    }

    // Reads the sheet in pieces that end before a row start tag: this thread
    // unpacks and cuts, the others scan the pieces as they come, each from
    // the state the scan reached at the first row. Every thread ends before
    // this returns. Joined in order, the pieces give what one scan in order
    // gives, as long as each piece ended in the state the next one assumed;
    // no result (nullopt) when one did not, when a piece or the unpacking
    // failed, or a limit was passed: the caller then reads in order, which
    // gives the message the file deserves.
    std::optional<QString> readSheetInPieces(PartBytes &part, int threads, std::size_t pieceBytes)
    {
        // Well under the scanner's markup limit (with a block read on top), so
        // no markup a piece holds whole could be one a read in order refuses.
        constexpr std::size_t MaxPiece = 8 << 20;
        // Unpacked bytes not yet handed to a piece.
        std::string pending;

        // The head, up to the first row, scanned here.
        Piece head;
        // Starts from the shared count, so the head's text limit checks match the in-order scan's.
        head.textChars = m_sharedTextChars;
        std::size_t cut = std::string::npos;
        // Reads until the first row start. A sheet whose rows carry a prefix, or a head over
        // MaxPiece, gives no cut and falls back to reading in order.
        while (cut == std::string::npos) {
            if (pending.size() > MaxPiece || !part.more(pending))
                return std::nullopt;
            cut = rowStart(pending, 0);
        }
        // The head is everything before the first "<row", scanned on this thread.
        head.bytes.assign(pending, 0, cut);
        pending.erase(0, cut);
        scanPiece(head);
        const ScanState &start = head.state;
        // The head must have opened the root and stopped between elements; otherwise no piece
        // could start from its state.
        if (head.failed || !start.rootSeen || !start.sameBoundary(start))
            return std::nullopt;
        // Each later piece assumes these open elements. It starts past the byte-order mark, and
        // with its row unknown until its first <row> gives a number.
        ScanState assumed;
        assumed.open.assign(start.open.begin(), start.open.begin() + static_cast<std::ptrdiff_t>(start.depth));
        assumed.depth = start.depth;
        assumed.rootSeen = true;
        assumed.first = false;
        assumed.rowKnown = false;

        // Owns every piece in cut order; the queue only points into it.
        std::vector<std::unique_ptr<Piece>> pieces;
        std::mutex mutex;
        // wake tells workers that a piece or the close has come; room tells the producer that the
        // queue has space.
        std::condition_variable wake, room;
        std::deque<Piece *> queue;
        // Buffers returned by workers, reused by unpack for the next piece so that fresh memory is
        // not touched each time.
        std::vector<std::string> spare; // used buffers, their pages mapped already
        bool closed = false;
        std::atomic<bool> failed{false};
        // At most 2 * threads pieces wait at once, which bounds memory to about that many pieces.
        const std::size_t maxQueued = static_cast<std::size_t>(2 * threads);

        const auto work = [&] {
            for (;;) {
                Piece *piece = nullptr;
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    // A worker leaves only when the queue is empty and closed, so every handed
                    // piece is taken.
                    wake.wait(lock, [&] { return !queue.empty() || closed; });
                    if (queue.empty())
                        return;
                    piece = queue.front();
                    queue.pop_front();
                }
                // A slot is free now; wakes the producer if hand() is waiting.
                room.notify_one();
                // After any failure, the remaining pieces are drained without scanning, so hand()
                // never blocks forever.
                if (!failed.load(std::memory_order_relaxed)) {
                    // An exception cannot leave a thread; it becomes a failed piece.
                    try {
                        scanPiece(*piece);
                    } catch (...) {
                        piece->failed = true;
                    }
                    if (piece->failed)
                        failed = true;
                }
                piece->bytes.clear();
                std::lock_guard<std::mutex> lock(mutex);
                // The spare list is shared with unpack, so it is changed only under the lock.
                spare.push_back(std::move(piece->bytes));
            }
        };
        const auto hand = [&](std::string &&bytes, bool last) {
            auto piece = std::make_unique<Piece>();
            piece->bytes = std::move(bytes);
            piece->last = last;
            // Every piece starts from the same assumed boundary state and the shared text count.
            piece->state = assumed;
            piece->textChars = m_sharedTextChars;
            std::unique_lock<std::mutex> lock(mutex);
            // Blocks while the queue is full; workers free slots as they take pieces.
            room.wait(lock, [&] { return queue.size() < maxQueued; });
            queue.push_back(piece.get());
            // Appended under the lock, in the order of cutting, which is the order of the join.
            pieces.push_back(std::move(piece));
            lock.unlock();
            wake.notify_one();
        };

        std::vector<std::thread> workers;
        try {
            // threads - 1 workers; this thread unpacks and cuts.
            for (int t = 1; t < threads; ++t)
                workers.emplace_back(work);
        } catch (...) {
            // No thread to be had: whatever started finishes; the rest is read in order.
            failed = true;
        }
        // Unpacks and cuts; false when a piece cannot be cut or the part fails.
        const auto unpack = [&] {
            // No worker started, so there is nothing to hand pieces to.
            if (workers.empty())
                return false;
            for (;;) {
                if (failed.load(std::memory_order_relaxed))
                    return false;
                // Pieces of at least pieceBytes, each up to the next row start.
                std::size_t end;
                // Cuts at the first row start at or after pieceBytes, so every piece but the last
                // holds at least pieceBytes. With 4 MB pieces and a "<row" at 4.2 MB in 5 MB
                // pending, 4.2 MB go out and 0.8 MB stay.
                while (pending.size() > pieceBytes && (end = rowStart(pending, pieceBytes)) != std::string::npos) {
                    std::string next;
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        if (!spare.empty()) {
                            next = std::move(spare.back());
                            spare.pop_back();
                        }
                    }
                    // Room for a whole piece plus a block read, so the next piece grows without
                    // reallocating.
                    next.reserve(pieceBytes + (2 << 20));
                    // The tail after the cut moves to the new buffer, and the cut piece keeps the
                    // old one.
                    next.assign(pending, end, std::string::npos);
                    pending.resize(end);
                    hand(std::move(pending), false);
                    pending = std::move(next);
                }
                // No row start within MaxPiece bytes; pieces cannot be cut here.
                if (pending.size() > MaxPiece)
                    return false;
                if (!part.more(pending)) {
                    if (!part.error().isEmpty())
                        return false;
                    // The rest, from the last cut to the end, is the last piece; it alone must
                    // close the document.
                    hand(std::move(pending), true);
                    return true;
                }
            }
        };
        bool ok = false;
        try {
            // An exception while unpacking, such as running out of memory, counts as failure, and
            // reading falls back to order.
            ok = unpack();
        } catch (...) {
            ok = false;
        }
        if (!ok)
            failed = true;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Set under the lock, so a waiting worker sees it together with the queue's state.
            closed = true;
        }
        wake.notify_all();
        // All workers finish before anything they share goes out of scope.
        for (std::thread &t : workers)
            t.join();
        if (failed)
            return std::nullopt;

        // Each piece must have ended where the next began, within the limits
        // one scan in order keeps.
        std::size_t cells = head.cells.size();
        std::int64_t textChars = head.textChars;
        bool sorted = head.state.sorted;
        bool keyed = head.state.keyed;
        std::uint64_t lastKey = head.state.lastKey;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece &piece = *pieces[i];
            // A cut may fall inside a value, a comment or a text that merely holds "<row". The
            // piece then ends in a state other than the one the next piece assumed, and everything
            // is read again in order.
            if (!piece.last && !piece.state.sameBoundary(assumed))
                return std::nullopt;
            cells += piece.cells.size();
            // Each piece counted from m_sharedTextChars, so only its own characters are added.
            textChars += piece.textChars - m_sharedTextChars;
            if (piece.state.keyed) {
                // Sorted across pieces needs each piece sorted, and its first key at or after the
                // previous piece's last key. Pieces without cells change nothing.
                sorted = sorted && piece.state.sorted && (!keyed || piece.state.firstKey >= lastKey);
                keyed = true;
                lastKey = piece.state.lastKey;
            }
        }
        // Each piece checked only its own share of the limits; the whole sheet is checked here.
        // Falling back lets the in-order read give the exact message.
        if (static_cast<std::int64_t>(cells) > MaxCells || textChars > MaxTextChars)
            return std::nullopt;

        // Joined in order; a piece's own texts follow the ones before it.
        pieces.insert(pieces.begin(), std::make_unique<Piece>(std::move(head)));
        std::vector<std::size_t> offsets, shifts;
        for (const std::unique_ptr<Piece> &piece : pieces) {
            // Each piece's first slot in the joined cells is the sum of the cell counts before it:
            // head 0, then 100 and 50 cells give offsets 0, 0 and 100.
            offsets.push_back(offsets.empty() ? 0 : offsets.back() + pieces[offsets.size() - 1]->cells.size());
            // The number of sheet texts before this piece. With 10 shared texts and 2 in the head,
            // the next piece's text 10 becomes 12.
            shifts.push_back(m_book.m_texts.size() - m_sharedCount);
            for (QString &t : piece->texts)
                m_book.m_texts.push_back(std::move(t));
        }
        m_book.m_cells.clear();
        MemoryTuning::reserveMapped(m_book.m_cells, cells);
        // Sized up front, so each piece writes its own slots without locks.
        m_book.m_cells.resize(cells);
        ParallelRows::run(
            0, static_cast<std::int64_t>(pieces.size()) - 1,
            [&](std::int64_t from, std::int64_t to) {
                for (auto i = static_cast<std::size_t>(from); i <= static_cast<std::size_t>(to); ++i) {
                    Stored *out = m_book.m_cells.data() + offsets[i];
                    const auto shift = static_cast<std::uint32_t>(shifts[i]);
                    for (Stored c : pieces[i]->cells) {
                        // Indices below m_sharedCount name shared texts, which do not move.
                        if (holdsText(c.kind) && c.text >= m_sharedCount)
                            c.text += shift;
                        *out++ = c;
                    }
                    // Frees each piece's cells as soon as they are copied.
                    std::vector<Stored>().swap(pieces[i]->cells);
                }
            },
            1);
        // The joined total, as one scan in order would have left it.
        m_textChars = textChars;
        finishSheet(sorted);
        return QString();
    }

    // Scans bytes of the sheet from `part` (the sheet's part, or one piece of
    // it in memory) on from `st`; toEnd: the bytes run to the document's end.
    // `buffer` holds bytes to be read first (or nothing).
    template <class Source>
    QString scan(ScanState &st, Source &part, std::string &buffer, Output &out, bool toEnd)
    {
        const auto malformed = [](const char *why) {
            return damaged(QStringLiteral("malformed XML (%1)").arg(QLatin1String(why)));
        };
        // 16 MB for one tag, or for text awaiting its '<'; nesting up to 4096 elements.
        constexpr std::size_t MaxMarkup = 16 << 20;
        constexpr std::size_t MaxDepth = 4096;

        // Read position in buffer. Everything before it is consumed, and refill drops it.
        std::size_t pos = 0;
        // References into the state, so a piece's scan continues from the state given and leaves
        // its end state there.
        std::vector<std::string> &open = st.open;
        std::size_t &depth = st.depth;
        bool &rootSeen = st.rootSeen;
        std::int64_t &row = st.row;
        int &column = st.column;
        bool &inCell = st.inCell, &inValue = st.inValue, &inInline = st.inInline, &inInlineText = st.inInlineText;
        bool &inFormula = st.inFormula, &hasFormula = st.hasFormula;
        int &phonetic = st.phonetic;
        std::string &type = st.type, &content = st.content, &formula = st.formula;
        content.reserve(64);
        bool &first = st.first;
        // A byte-order mark is looked for only at the very start of the document.
        if (first && !buffer.empty()) {
            first = false;
            if (buffer.size() >= 3 && slice(buffer, 0, 3) == "\xEF\xBB\xBF")
                pos = 3;
        }

        // More bytes after dropping what was read; false at the end.
        const auto refill = [&]() {
            if (pos > 0) {
                buffer.erase(0, pos);
                pos = 0;
            }
            return part.more(buffer);
        };

        // Text of a value, or of a formula: a formula's text past the cap is
        // checked but not kept (see the general reader). False for an invalid
        // character reference.
        const auto collect = [&](std::string_view raw, bool references) {
            if (inValue || inInlineText)
                return appendDecoded(content, raw, references);
            // Formula text past the cap is still decoded into `dropped`, so that an invalid
            // reference is refused as the general reader would refuse it.
            if (st.formulaTooLong) {
                st.dropped.clear();
                return appendDecoded(st.dropped, raw, references);
            }
            const bool decoded = appendDecoded(formula, raw, references);
            // Past the cap, the formula is freed and marked too long; only a formula cell without
            // a stored result is refused for it later.
            if (formula.size() > MaxCollectedBytes) {
                st.formulaTooLong = true;
                std::string().swap(formula);
            }
            return decoded;
        };

        for (;;) {
            // Buffer used up: more bytes, or the end of the source.
            if (pos >= buffer.size()) {
                if (!refill())
                    break;
                // When the scan started with an empty buffer, the mark is looked for in the first
                // bytes read.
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
                const bool collecting = inValue || inInlineText || inFormula;
                if (lt == std::string_view::npos) {
                    // Text outside any value is only checked for blanks, so it need not be kept
                    // whole.
                    if (!collecting || part.atEnd()) {
                        // Character data outside a value: only its emptiness matters.
                        if (depth == 0 && !trimAscii(slice(view, pos)).empty())
                            return malformed("text outside the document element");
                        pos = buffer.size();
                        continue;
                    }
                    // Text being gathered waits for its '<' in one run, so that a reference cut by
                    // a block end is decoded whole, up to MaxMarkup bytes.
                    if (buffer.size() - pos > MaxMarkup)
                        return damaged(QStringLiteral("a cell holds too much text"));
                    if (!refill())
                        return part.error().isEmpty() ? malformed("Premature end of document.") : damaged(part.error());
                    continue;
                }
                const std::string_view raw = slice(view, pos, lt - pos);
                // Outside the root element, only blanks are allowed between markup.
                if (depth == 0 && !trimAscii(raw).empty())
                    return malformed("text outside the document element");
                if (collecting) {
                    if (!collect(raw, true))
                        return malformed("a character reference is invalid");
                    // The formula's cap is kept in collect(); content's is checked here.
                    if (content.size() > MaxCollectedBytes)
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
            // Nine bytes are enough to recognise "<![CDATA["; fewer bytes wait for more unless the
            // part has ended.
            if (avail < 9 && !part.atEnd()) {
                if (!refill() && !part.error().isEmpty())
                    return damaged(part.error());
                if (buffer.size() - pos < 9 && !part.atEnd())
                    continue;
            }
            const std::string_view rest = slice(buffer, pos);
            const char second = rest.size() > 1 ? rest[1] : '\0';
            // A comment is skipped; end points at its closing '>'.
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
                // The tag ends at the first '>' outside quotes. A '<' outside quotes means the tag
                // was not closed.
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
            // Markup cut by a block end is looked for again from its start after the next refill,
            // up to MaxMarkup bytes.
            if (end == std::string_view::npos) {
                if (rest.size() > MaxMarkup)
                    return malformed("a tag is too long");
                if (!refill())
                    return part.error().isEmpty() ? malformed("Premature end of document.") : damaged(part.error());
                continue;
            }
            // A view into buffer, valid until the next refill, which happens only at the top of
            // the loop.
            const std::string_view markup = slice(buffer, pos, end + 1 - pos);
            pos = end + 1;
            if (markupKind == Markup::Skip)
                continue;
            if (markupKind == Markup::CData) {
                if (depth == 0)
                    return malformed("text outside the document element");
                if (inValue || inInlineText || inFormula) {
                    // A CDATA body's size is checked like any other text.
                    collect(slice(buffer, bodyStart, bodyEnd - bodyStart), false);
                    if (content.size() > MaxCollectedBytes)
                        return damaged(QStringLiteral("a cell holds too much text"));
                }
                continue;
            }

            // A tag: <name ...>, <name .../> or </name>.
            const bool closing = markup.size() > 1 && markup[1] == '/';
            // "<x/>" closes itself; "</x>" is a closing tag.
            const bool selfClosing = !closing && markup.size() > 2 && markup[markup.size() - 2] == '/';
            std::size_t nameStart = closing ? 2 : 1;
            std::size_t nameEnd = nameStart;
            // Leaves out the closing ">" or "/>", so the attribute text ends before them.
            const std::size_t bodyLimit = markup.size() - (selfClosing ? 2 : 1);
            while (nameEnd < bodyLimit && !isXmlSpace(markup[nameEnd]))
                ++nameEnd;
            // The full name, prefix included, is what start and end tags must match.
            const std::string_view tagName = slice(markup, nameStart, nameEnd - nameStart);
            if (tagName.empty())
                return malformed("a tag has no name");
            const std::string_view attributes = slice(markup, nameEnd, bodyLimit - nameEnd);
            // Sheet elements are recognised by local name, whatever their prefix.
            const std::string_view tag = localPart(tagName);

            if (closing) {
                // An end tag must close the innermost open element.
                if (depth == 0 || !same(open[depth - 1], tagName))
                    return malformed("an end tag does not match its start tag");
                if (!trimAscii(attributes).empty())
                    return malformed("an end tag holds more than its name");
                --depth;
            } else {
                // A second root element is refused.
                if (rootSeen && depth == 0)
                    return malformed("content after the document element");
                rootSeen = true;
                if (!selfClosing) {
                    if (depth >= MaxDepth)
                        return malformed("elements are nested too deeply");
                    // The stack grows only when the nesting goes deeper than ever before.
                    if (open.size() <= depth)
                        open.emplace_back();
                    open[depth++].assign(tagName);
                }
            }

            if (!closing) {
                if (same(tag, "c")) {
                    std::string_view r, t;
                    bool hasR = false, hasT = false;
                    // Both are raw attribute values; references in them are resolved below.
                    if (!findAttribute(attributes, "r", &r, &hasR) || !findAttribute(attributes, "t", &t, &hasT))
                        return malformed("an attribute is malformed");
                    // Decoding happens only when a reference is present, the rare case.
                    if (r.find('&') != std::string_view::npos || t.find('&') != std::string_view::npos) {
                        std::string decodedR, decodedT;
                        if (!appendDecoded(decodedR, r) || !appendDecoded(decodedT, t))
                            return malformed("a character reference is invalid");
                        // An "r" that decodes to nothing counts as absent: the next column.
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
                    // The formula text is not cleared here; hasFormula false keeps an old one
                    // unused.
                    content.clear();
                    hasFormula = st.formulaTooLong = false;
                    inCell = true;
                } else if (inCell && same(tag, "v")) {
                    inValue = true;
                    content.clear();
                } else if (inCell && same(tag, "f")) {
                    inFormula = hasFormula = true;
                    st.formulaTooLong = false;
                    formula.clear();
                } else if (same(tag, "row")) {
                    std::string_view r;
                    bool hasR = false;
                    if (!findAttribute(attributes, "r", &r, &hasR))
                        return malformed("an attribute is malformed");
                    std::string decoded;
                    if (!appendDecoded(decoded, r))
                        return malformed("a character reference is invalid");
                    // A piece cannot number a row that has no "r", so the piece fails and the
                    // sheet is read again in order. A scan in order never gets here, since
                    // rowKnown starts true there.
                    if (decoded.empty() && !st.rowKnown)
                        return QStringLiteral("a piece's first row has no number"); // read again in order
                    st.rowKnown = true;
                    // A non-numeric "r" gives 0, which the range check refuses.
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
                    st.textStart = content.size();
                } else if (same(tag, "dimension")) {
                    std::string_view ref;
                    bool hasRef = false;
                    if (!findAttribute(attributes, "ref", &ref, &hasRef))
                        return malformed("an attribute is malformed");
                    std::string decoded;
                    if (appendDecoded(decoded, ref))
                        reserveFor(out, QString::fromUtf8(decoded.data(), static_cast<qsizetype>(decoded.size())));
                }
            }
            // A self-closing element runs both the start and the end handling. <c r="A1"/> opens
            // and commits at once, and <v/> leaves an empty value.
            if (closing || selfClosing) {
                if (same(tag, "v")) {
                    inValue = false;
                } else if (same(tag, "f")) {
                    inFormula = false;
                } else if (same(tag, "t")) {
                    if (inInlineText)
                        decodeOfficeEscapes(content, st.textStart);
                    inInlineText = false;
                } else if (same(tag, "rPh")) {
                    --phonetic;
                } else if (same(tag, "is")) {
                    inInline = false;
                } else if (same(tag, "c") && inCell) {
                    inCell = false;
                    // The same choice as the general reader: the formula only where no result is
                    // stored.
                    const QString error = hasFormula && noStoredResult(type, content)
                        ? (st.formulaTooLong ? damaged(QStringLiteral("a cell holds too much text"))
                                             : commitFormula(out, row, column, formula))
                        : commitCell(out, row, column, type, content);
                    if (!error.isEmpty())
                        return error;
                    // Same key as the general reader: row, then column in the low 16 bits.
                    const std::uint64_t key =
                        (static_cast<std::uint64_t>(row) << 16) | static_cast<std::uint64_t>(column);
                    if (key < st.lastKey)
                        st.sorted = false;
                    // The first cell's key is what the join compares with the previous piece's
                    // last key.
                    if (!st.keyed)
                        st.firstKey = key;
                    st.keyed = true;
                    st.lastKey = key;
                }
            }
        }
        if (!part.error().isEmpty())
            return damaged(part.error());
        // Only a scan that must reach the document's end requires the root to be opened and
        // closed; a piece other than the last stops mid-document.
        if (toEnd && (!rootSeen || depth != 0))
            return malformed("Premature end of document.");
        return {};
    }

    // A cell's "r" attribute, e.g. "AB12".
    static bool cellAddress(std::string_view text, std::int64_t *row, int *column)
    {
        // Fast path: one to three uppercase letters, then one to seven digits. "AB12" gives column
        // 1 * 26 + 2 = 28 and row 12.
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
        // The whole text must be used and both parts in range. Anything else, such as lowercase
        // letters, is left to parseAddress.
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
        // Up to nine plain digits are read directly, which cannot overflow. Other text goes
        // through QString, where a non-number gives 0.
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

    // A formula cell whose result was never stored (a script that writes
    // workbooks leaves it to Excel): no value, or only blanks, in a number,
    // Boolean, date or shared-text cell. A text result may be empty; an error
    // keeps its code.
    static bool noStoredResult(const QString &type, const QString &content)
    {
        // For these types, an empty result is still a stored result.
        if (type == QLatin1String("str") || type == QLatin1String("inlineStr") || type == QLatin1String("e"))
            return false;
        // Blank, or no <v> at all, means no result: "<c t=\"n\"><f>A1+1</f></c>" gives true.
        return QStringView(content).trimmed().isEmpty();
    }

    static bool noStoredResult(const std::string &type, const std::string &content)
    {
        if (type == "str" || type == "inlineStr" || type == "e")
            return false;
        // The ASCII case is settled without building a QString.
        if (trimAscii(content).empty())
            return true;
        // Blanks beyond ASCII count as the text reader counts them.
        return !isAscii(content)
            && QString::fromUtf8(content.data(), static_cast<qsizetype>(content.size())).trimmed().isEmpty();
    }

    QString commitFormula(Output &out, std::int64_t row, int column, const std::string &formula)
    {
        // The scanner gathers bytes, so the formula is checked as UTF-8 here.
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString text = decoder.decode(QByteArrayView(formula.data(), static_cast<qsizetype>(formula.size())));
        if (decoder.hasError())
            return damaged(QStringLiteral("malformed XML (a text is not valid UTF-8)"));
        return commitFormula(out, row, column, std::move(text));
    }

    // Kept with its formula, which says what the cell was meant to hold; it
    // holds no number.
    QString commitFormula(Output &out, std::int64_t row, int column, QString &&formula)
    {
        // Checked again in characters, for the general reader's formulas.
        if (formula.size() > MaxFormulaChars)
            return damaged(QStringLiteral("a cell holds too much text"));
        decodeOfficeEscapes(formula, 0);
        // A formula cell keeps no number; its text is the formula.
        const Stored cell{static_cast<std::uint32_t>(row), static_cast<std::uint16_t>(column), Kind::Formula, {0.0}};
        // A shared formula's later cells leave its text to the first one.
        QString text = formula.isEmpty() ? QString() : QLatin1Char('=') + formula;
        return commitWithText(out, cell, std::move(text));
    }

    QString commitCell(Output &out, std::int64_t row, int column, const std::string &type, std::string &content)
    {
        // Number cells in ASCII avoid a QString. Latin-1 conversion below is exact, since every
        // byte is under 0x80.
        if ((type.empty() || type == "n") && isAscii(content)) {
            // A number: the common case, read without building a string.
            if (content.size() > 1'000'000)
                return damaged(QStringLiteral("a cell holds too much text"));
            if (trimAscii(content).empty())
                return {}; // a formatted cell without a value
            Stored cell{static_cast<std::uint32_t>(row), static_cast<std::uint16_t>(column), Kind::Number, {0.0}};
            // Content that does not read wholly as a number is kept as text.
            if (!NumberText::readsWholeAsNumber(content.data(), content.size(), cell.number)) {
                QString text = QString::fromLatin1(content.data(), static_cast<qsizetype>(content.size()));
                return commitNotANumber(out, cell, std::move(text));
            }
            // The cell limit is checked before every push, giving the same message on every path.
            if (static_cast<std::int64_t>(out.cells.size()) >= MaxCells)
                return QStringLiteral("The Excel workbook is too large to read: its sheet holds more than %1 cells.")
                    .arg(MaxCells);
            out.cells.push_back(cell);
            return {};
        }
        // Every other type goes through the QString path, after a UTF-8 check.
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString text = decoder.decode(QByteArrayView(content.data(), static_cast<qsizetype>(content.size())));
        if (decoder.hasError())
            return damaged(QStringLiteral("malformed XML (a text is not valid UTF-8)"));
        if (text.size() > 1'000'000)
            return damaged(QStringLiteral("a cell holds too much text"));
        return commitCell(out, row, column, QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size())), text);
    }

    // Room for the cells the sheet says it spans (address space only: pages
    // that stay unused cost nothing).
    void reserveFor(Output &out, const QString &range)
    {
        if (!out.reserve)
            return;
        // The range "A1:C10" gives rows 1 to 10 and columns 1 to 3: 30 cells. A single cell, or a
        // reference that does not parse, reserves nothing.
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
        out.cells.reserve(static_cast<std::size_t>(std::min({cells, room, MaxCells})));
    }

    QString commitCell(Output &out, std::int64_t row, int column, const QString &type, QString &content)
    {
        Stored cell{static_cast<std::uint32_t>(row), static_cast<std::uint16_t>(column), Kind::Empty, {0.0}};
        // "s" is an index into the shared texts only; an index past them refuses the sheet.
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
            // Empty text cells are skipped, but an error cell is kept even when empty.
            if (type != QLatin1String("e") && content.isEmpty())
                return {};
            // Inline texts were decoded run by run while read.
            if (type == QLatin1String("str"))
                decodeOfficeEscapes(content, 0); // a formula's text; inline texts are resolved run by run
            cell.kind = type == QLatin1String("e") ? Kind::Error : Kind::Text;
            cell.text = static_cast<std::uint32_t>(out.textBase + out.texts.size());
            if (!addText(out, std::move(content)))
                return QStringLiteral("The Excel workbook is too large to read.");
            content = QString();
        } else if (type == QLatin1String("b")) {
            if (content.isEmpty())
                return {};
            cell.kind = Kind::Boolean;
            // "0" is FALSE; any other non-empty content is TRUE.
            cell.number = content.trimmed() == QLatin1String("0") ? 0.0 : 1.0;
        } else {
            // Blank content skips the cell, and a non-number is kept as text.
            if (QStringView(content).trimmed().isEmpty())
                return {}; // a formatted cell without a value
            cell.kind = Kind::Number;
            if (!NumberText::readsWholeAsNumber(content, cell.number))
                return commitNotANumber(out, cell, std::move(content));
        }
        if (static_cast<std::int64_t>(out.cells.size()) >= MaxCells)
            return QStringLiteral("The Excel workbook is too large to read: its sheet holds more than %1 cells.")
                .arg(MaxCells);
        out.cells.push_back(cell);
        return {};
    }

    // A number cell whose value is no number (damaged, or written by a tool
    // that stores any text there, "1e400" or "n/a"): kept as the text it holds,
    // so that nothing reads it as a number it is not.
    QString commitNotANumber(Output &out, Stored cell, QString &&text)
    {
        // Turned to a text cell; it is kept without a number, whatever its kind was.
        cell.kind = Kind::Text;
        return commitWithText(out, cell, std::move(text));
    }

    // A cell whose kind keeps a text (a formula, a text that is no number).
    QString commitWithText(Output &out, Stored cell, QString &&text)
    {
        // The index is taken before the text is added, so it points at that text.
        cell.text = static_cast<std::uint32_t>(out.textBase + out.texts.size());
        if (!addText(out, std::move(text)))
            return QStringLiteral("The Excel workbook is too large to read.");
        if (static_cast<std::int64_t>(out.cells.size()) >= MaxCells)
            return QStringLiteral("The Excel workbook is too large to read: its sheet holds more than %1 cells.")
                .arg(MaxCells);
        out.cells.push_back(cell);
        return {};
    }

    Workbook &m_book;
    QuaZip &m_zip;
    ReadBlock m_block;
    // Set by the sheet readers before any <dimension> can be read.
    qint64 m_sheetBytes = 0; // the sheet's unpacked size as its zip entry claims it
    std::size_t m_sharedCount = 0;
    std::int64_t m_textChars = 0;
    // The in-order restart and the piece join both start their character counts from here.
    std::int64_t m_sharedTextChars = 0; // m_textChars once the shared texts are read
};

Workbook::Workbook() = default;
Workbook::~Workbook() = default;
Workbook::Workbook(Workbook &&) noexcept = default;
Workbook &Workbook::operator=(Workbook &&) noexcept = default;

bool Workbook::open(const QString &path, QString *error)
{
    QFile file(path);
    // A failed open also resets the Workbook, so no earlier content remains.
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
    // The buffer reads the given bytes in memory through the same load path as a file.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return load(buffer, error);
}

bool Workbook::load(QIODevice &device, QString *error)
{
    *this = Workbook();
    // The Loader may have filled part of the Workbook, so a refusal clears it again.
    auto refuse = [&](const QString &message) {
        *this = Workbook();
        if (error)
            *error = message;
        return false;
    };

    // peek does not consume, so QuaZip still reads from the first byte.
    const QByteArray head = device.peek(8);
    static const char ole[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (head == QByteArray(ole, 8))
        return refuse(kLegacy);
    // Every zip begins with the local file header signature "PK\3\4".
    if (!head.startsWith("PK\x03\x04"))
        return refuse(kNotWorkbook);

    QuaZip zip(&device);
    if (!zip.open(QuaZip::mdUnzip))
        return refuse(kNotWorkbook);
    QString message;
    // Only running out of memory is turned into a message; other exceptions pass on.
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
    // m_activeSheet is clamped during loading; the check covers an empty Workbook.
    return m_activeSheet < m_sheetNames.size() ? m_sheetNames.at(m_activeSheet) : QString();
}

// Expects cells sorted by row, then column, as finishSheet leaves them.
void Workbook::index()
{
    // Later duplicates of one address replace earlier ones.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        // Two cells with one address keep the later one, in place of the earlier.
        if (kept > 0 && m_cells[kept - 1].row == m_cells[i].row && m_cells[kept - 1].column == m_cells[i].column)
            m_cells[kept - 1] = m_cells[i];
        else
            m_cells[kept++] = m_cells[i];
    }
    m_cells.resize(kept);

    // Sorted, so the last cell has the highest row.
    m_maxRow = m_cells.empty() ? 0 : m_cells.back().row;
    // m_rowStart[r] is the first cell with row at least r, so row r's cells are m_rowStart[r] up
    // to m_rowStart[r + 1]. Cells in rows 1, 1 and 3 give [1]=0, [2]=2, [3]=2 and [4]=3.
    m_rowStart.assign(static_cast<std::size_t>(m_maxRow) + 2, 0);
    std::size_t i = 0;
    for (std::int64_t r = 1; r <= m_maxRow + 1; ++r) {
        while (i < m_cells.size() && m_cells[i].row < r)
            ++i;
        m_rowStart[static_cast<std::size_t>(r)] = static_cast<std::uint32_t>(i);
    }
    m_columns.clear();
    for (const Stored &c : m_cells) {
        // Empty text cells, such as empty shared texts, count neither for countA nor for lastRow.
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
    // The checks keep both m_rowStart reads in range.
    if (row < 1 || row > m_maxRow || column < 1)
        return nullptr;
    const auto begin = m_cells.begin() + m_rowStart[static_cast<std::size_t>(row)];
    const auto end = m_cells.begin() + m_rowStart[static_cast<std::size_t>(row) + 1];
    // Binary search for the column within the row's slice.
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
    // Text-holding kinds copy their text; the others copy their number.
    if (holdsText(s->kind))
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
    // A formula's result is unknown, so its cell shows nothing here.
    case Kind::Formula: // what Excel would show is not known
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

QString Workbook::quoted(std::int64_t row, int column) const
{
    const Stored *s = find(row, column);
    if (s && s->kind == Kind::Formula)
        return VisibleText::quoted(m_texts[s->text]) + QStringLiteral(" (a formula with no stored result)");
    return VisibleText::quoted(text(row, column));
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
        // A text cell is read as a number by NumberText::val.
        return NumberText::val(m_texts[s->text]);
    case Kind::Error:
    case Kind::Formula:
    case Kind::Empty:
        break;
    }
    return 0.0;
}

std::int64_t Workbook::countA(int column) const
{
    // Columns never seen, and negative columns, give 0.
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
        // Bijective base 26: "AB" gives 1 * 26 + 2 = 28. Lowercase letters count as uppercase.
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
    // Surrounding blanks are ignored, so "  b7 " gives row 7, column 2.
    const QStringView a = address.trimmed();
    while (i < a.size() && a.at(i).isLetter() && a.at(i).unicode() < 128)
        ++i;
    int col = 0;
    // Letters must be followed by at least one digit.
    if (!parseColumn(a.first(i), &col) || i == a.size())
        return false;
    std::int64_t r = 0;
    for (; i < a.size(); ++i) {
        if (!a.at(i).isDigit() || a.at(i).unicode() >= 128)
            return false;
        r = r * 10 + (a.at(i).unicode() - '0');
        // Checked after each digit, so a long digit run cannot overflow.
        if (r > MaxRows)
            return false;
    }
    // Row 0, as in "A0", is refused.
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
        // The inverse of parseColumn: 28 gives 'B' with 1 carried, then 'A', which is "AB". A
        // column of 0 or less gives an empty name.
        const int rem = (column - 1) % 26;
        name.prepend(QChar('A' + rem));
        column = (column - 1) / 26;
    }
    return name;
}
