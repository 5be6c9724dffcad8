/*
 * Opens an .xlsx package and loads one sheet into memory: the package relationships lead to the
 * workbook part, which gives the sheet names and the active tab; the workbook's relationships then
 * give that sheet's part and the shared strings. Workbook::Loader fills the Workbook's names,
 * texts and cells; after the sheet, cells are sorted by row then column, duplicates are dropped
 * and a per-row start table is built, so every lookup is a binary search inside one row. Each part
 * streams through PartReader under a byte cap, and texts, cells, rows and columns are capped too,
 * so an oversized or broken file ends in a message and an empty Workbook.
 */
#include "platform/Workbook.h"

#include "platform/NumberText.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <algorithm>
#include <memory>

namespace {

// Used when the first eight bytes match the signature checked in open().
const QString kLegacy = QStringLiteral(
    "This file is an Excel 97-2003 workbook (.xls), which cannot be read. Save it in Excel as an Excel "
    "workbook (.xlsx) and choose that file.");
const QString kNotWorkbook = QStringLiteral("This file is not an Excel workbook (.xlsx).");

QString damaged(const QString &why)
{
    return QStringLiteral("The Excel workbook could not be read: %1").arg(why);
}

// A zip member read as XML in blocks, with a cap on the bytes it may unpack.
class PartReader
{
public:
    // A part that cannot be found (names compared case-insensitively) or opened is only flagged;
    // callers check missing() before reading.
    PartReader(QuaZip &zip, const QString &name) : m_file(&zip)
    {
        if (!zip.setCurrentFile(name, QuaZip::csInsensitive) || !m_file.open(QIODevice::ReadOnly))
            m_missing = true;
    }
    // A missing part was never opened, so closing is conditional.
    ~PartReader()
    {
        if (m_file.isOpen())
            m_file.close();
    }

    bool missing() const { return m_missing; }
    QXmlStreamReader &xml() { return m_xml; }

    // The next token; Invalid at the end or on an error (see error()).
    QXmlStreamReader::TokenType next()
    {
        // QXmlStreamReader reports PrematureEndOfDocumentError when its buffer runs dry; this loop
        // then feeds the next chunk of at most 1 MiB (1 << 20 bytes) and retries, so a part is
        // never held in memory whole.
        for (;;) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::EndDocument) {
                m_done = true;
                return QXmlStreamReader::Invalid;
            }
            if (token == QXmlStreamReader::Invalid
                && m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !m_eof) {
                const QByteArray chunk = m_file.read(1 << 20);
                // An empty read ends the member; a zip error marks damage, otherwise the XML
                // reader's own premature-end error stays and error() reports the document as
                // malformed.
                if (chunk.isEmpty()) {
                    m_eof = true;
                    if (m_file.getZipError() != UNZ_OK)
                        m_error = QStringLiteral("a part of the file is damaged");
                    return QXmlStreamReader::Invalid;
                }
                m_total += chunk.size();
                // The cap counts unpacked bytes, so a small member that inflates hugely stops as
                // soon as the running total passes MaxPartBytes.
                if (m_total > Workbook::MaxPartBytes) {
                    m_error = QStringLiteral("a part of the file is too large");
                    return QXmlStreamReader::Invalid;
                }
                m_xml.addData(chunk);
                continue;
            }
            return token;
        }
    }

    // Empty when the part was read to its end without a fault.
    QString error() const
    {
        // Own faults come first; a reached EndDocument means a clean read even if the reader still
        // carries state.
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
    QXmlStreamReader m_xml;
    qint64 m_total = 0;
    bool m_eof = false;
    bool m_done = false;
    bool m_missing = false;
    QString m_error;
};

// The number at the start of a cell's text, read without building a string.
double leadingNumber(QStringView text)
{
    // Texts up to 80 characters are copied into this stack buffer; longer ones take the QString
    // path. Non-ASCII characters become '?' so each character stays one byte, e.g. "12.5" fills
    // four bytes and is read as 12.5.
    char buffer[80];
    if (text.size() > static_cast<qsizetype>(sizeof buffer))
        return NumberText::val(text.toString());
    std::size_t n = 0;
    for (const QChar c : text)
        buffer[n++] = c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
    return NumberText::val(buffer, n);
}

// The view points into the given attributes, so the caller must keep that object alive; readSheet
// copies them into a local for this.
QStringView attributeView(const QXmlStreamAttributes &attributes, QLatin1String localName)
{
    for (const auto &a : attributes)
        if (a.name() == localName)
            return a.value();
    return {};
}

// Compares the local name only, so a prefixed r:id is found as "id".
QString attribute(const QXmlStreamReader &xml, QLatin1String localName)
{
    for (const auto &a : xml.attributes())
        if (a.name() == localName)
            return a.value().toString();
    return {};
}

// Reads a whole small part, running `onStart` for each element start.
template <class F>
QString readSmallPart(QuaZip &zip, const QString &name, bool required, F onStart)
{
    PartReader part(zip, name);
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
    // A leading slash means the package root; cleanPath folds "..". E.g. base "xl" and
    // "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml", and "/xl/a.xml" gives "xl/a.xml".
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(baseFolder.isEmpty() ? target : baseFolder + QLatin1Char('/') + target);
}

// "xl/workbook.xml" gives "xl"; a name without a slash gives an empty folder.
QString folderOf(const QString &part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; "workbook.xml" (slash -1) gives
// "_rels/workbook.xml.rels".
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
        // Kept when the root relationships are absent or name no officeDocument target.
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        QString error = readSmallPart(m_zip, QStringLiteral("_rels/.rels"), false, [&](QXmlStreamReader &xml) {
            if (xml.name() == QLatin1String("Relationship")
                && attribute(xml, QLatin1String("Type")).endsWith(QLatin1String("/officeDocument")))
                workbookPart = resolveTarget(QString(), attribute(xml, QLatin1String("Target")));
        });
        if (!error.isEmpty())
            return error;

        QStringList sheetIds;
        int activeTab = 0;
        {
            // A missing workbook part means the archive is not a workbook at all, so it gets
            // kNotWorkbook instead of a damaged message; the probe's scope closes the member
            // before it is read again.
            PartReader probe(m_zip, workbookPart);
            if (probe.missing())
                return kNotWorkbook;
        }
        error = readSmallPart(m_zip, workbookPart, true, [&](QXmlStreamReader &xml) {
            if (xml.name() == QLatin1String("sheet")) {
                // Names and ids are appended in pairs, so index activeTab addresses both lists
                // alike; at most 100000 sheets are kept.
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
        // E.g. activeTab 5 with two sheets falls back to the first sheet.
        if (activeTab < 0 || activeTab >= m_book.m_sheetNames.size())
            activeTab = 0;
        m_book.m_activeSheet = activeTab;

        QHash<QString, QString> targets;
        QString sharedStringsPart;
        const QString base = folderOf(workbookPart);
        error = readSmallPart(m_zip, relsOf(workbookPart), true, [&](QXmlStreamReader &xml) {
            if (xml.name() != QLatin1String("Relationship"))
                return;
            const QString target = resolveTarget(base, attribute(xml, QLatin1String("Target")));
            // Maps each relationship Id to its resolved part; a repeated Id keeps the later
            // target, and the last sharedStrings relationship wins.
            targets.insert(attribute(xml, QLatin1String("Id")), target);
            if (attribute(xml, QLatin1String("Type")).endsWith(QLatin1String("/sharedStrings")))
                sharedStringsPart = target;
        });
        if (!error.isEmpty())
            return error;
        // An unknown or empty id yields an empty target and a damaged message.
        const QString sheetPart = targets.value(sheetIds.at(activeTab));
        if (sheetPart.isEmpty())
            return damaged(QStringLiteral("the active sheet is missing"));

        if (!sharedStringsPart.isEmpty()) {
            error = readSharedStrings(sharedStringsPart);
            if (!error.isEmpty())
                return error;
        }
        // Fixes the count before the sheet appends its inline texts to the same list, so an "s"
        // cell can index shared entries only.
        m_sharedCount = m_book.m_texts.size();
        return readSheet(sheetPart);
    }

private:
    // The total runs across shared and inline texts and is checked before storing, so the text
    // that crosses MaxTextChars is refused.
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
        PartReader part(m_zip, name);
        if (part.missing())
            return damaged(QStringLiteral("the part %1 is missing").arg(name));
        QXmlStreamReader &xml = part.xml();
        // Text counts only inside an si item and outside rPh runs; phonetic is a depth, so nested
        // runs stay skipped until the outermost closes. Several t runs of one item are joined.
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
                    // An item without any t still adds an empty text, keeping indexes aligned with
                    // item order.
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
                // A single item is capped as well, before the running total sees it.
                if (current.size() > MaxTextChars)
                    return QStringLiteral("The Excel workbook is too large to read.");
            }
        }
        const QString error = part.error();
        return error.isEmpty() ? QString() : damaged(error);
    }

    QString readSheet(const QString &name)
    {
        PartReader part(m_zip, name);
        if (part.missing())
            return damaged(QStringLiteral("the part %1 is missing").arg(name));
        QXmlStreamReader &xml = part.xml();
        // A row without r follows the previous one (row + 1); a cell without r takes the next
        // column. E.g. rows r="3" then unnumbered give 3 and 4.
        std::int64_t row = 0;
        int column = 0;
        bool inCell = false, inValue = false, inInline = false, inInlineText = false;
        int phonetic = 0;
        QString type, content;
        type.reserve(16);
        content.reserve(64);
        bool sorted = true;
        // The key orders by row, then column; any cell arriving before its predecessor triggers a
        // sort at the end.
        std::uint64_t lastKey = 0;

        for (;;) {
            const auto token = part.next();
            if (token == QXmlStreamReader::Invalid)
                break;
            if (token == QXmlStreamReader::StartElement) {
                const auto tag = xml.name();
                if (tag == QLatin1String("dimension")) {
                    // The stated range only reserves room; cells are still placed by their own
                    // addresses.
                    reserveFor(attribute(xml, QLatin1String("ref")));
                } else if (tag == QLatin1String("row")) {
                    const QString r = attribute(xml, QLatin1String("r"));
                    // An unreadable r becomes 0 and is refused as out of range.
                    row = r.isEmpty() ? row + 1 : r.toLongLong();
                    column = 0;
                    if (row < 1 || row > MaxRows)
                        return damaged(QStringLiteral("a row number is out of range"));
                } else if (tag == QLatin1String("c")) {
                    // Copied so the views taken below stay valid.
                    const QXmlStreamAttributes attributes = xml.attributes();
                    const QStringView r = attributeView(attributes, QLatin1String("r"));
                    if (r.isEmpty()) {
                        ++column;
                    } else {
                        std::int64_t cellRow = 0;
                        // A cell address overrides both the column and the row of its row element.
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
                    // The content gathered from v or inline t becomes one stored cell, or none for
                    // an empty value.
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
                // Any single cell is capped at one million characters.
                if (content.size() > 1'000'000)
                    return damaged(QStringLiteral("a cell holds too much text"));
            }
        }
        const QString error = part.error();
        if (!error.isEmpty())
            return damaged(error);
        if (!sorted) {
            // Stable, so of two cells at one address the later stays later and index() keeps it.
            std::stable_sort(m_book.m_cells.begin(), m_book.m_cells.end(), [](const Stored &a, const Stored &b) {
                return a.row != b.row ? a.row < b.row : a.column < b.column;
            });
        }
        m_book.index();
        return {};
    }

    // Room for the cells the sheet says it spans (address space only: pages
    // that stay unused cost nothing).
    void reserveFor(const QString &range)
    {
        // "A1:C10" reserves 10 rows × 3 columns = 30 cells, capped at MaxCells; a single-cell ref
        // such as "A1" has one corner and reserves nothing, and reversed corners reserve 0.
        const QStringList corners = range.split(QLatin1Char(':'));
        std::int64_t r1 = 0, r2 = 0;
        int c1 = 0, c2 = 0;
        if (corners.size() != 2 || !parseAddress(corners[0], &r1, &c1) || !parseAddress(corners[1], &r2, &c2))
            return;
        const std::int64_t cells = std::max<std::int64_t>(0, r2 - r1 + 1) * std::max(0, c2 - c1 + 1);
        m_book.m_cells.reserve(static_cast<std::size_t>(std::min(cells, MaxCells)));
    }

    QString commitCell(std::int64_t row, int column, const QString &type, QString &content)
    {
        // Row and column were range-checked in readSheet before these narrowing casts.
        Stored cell{static_cast<std::uint32_t>(row), static_cast<std::uint16_t>(column), Kind::Empty, 0, 0.0};
        if (type == QLatin1String("s")) {
            // An empty value stores no cell.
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
            // An empty error cell is still stored as Kind::Error with an empty text; other empty
            // texts store nothing.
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
            // "0" is false; any other non-empty value is true.
            cell.number = content.trimmed() == QLatin1String("0") ? 0.0 : 1.0;
        } else {
            if (QStringView(content).trimmed().isEmpty())
                return {}; // a formatted cell without a value
            // Every other type, including a missing one, is read as the leading number of the
            // content.
            cell.kind = Kind::Number;
            cell.number = leadingNumber(content);
        }
        // Checked before storing, so at most MaxCells cells are kept.
        if (static_cast<std::int64_t>(m_book.m_cells.size()) >= MaxCells)
            return QStringLiteral("The Excel workbook is too large to read: its sheet holds more than %1 cells.")
                .arg(MaxCells);
        m_book.m_cells.push_back(cell);
        return {};
    }

    Workbook &m_book;
    QuaZip &m_zip;
    std::size_t m_sharedCount = 0;
    std::int64_t m_textChars = 0;
};

Workbook::Workbook() = default;
Workbook::~Workbook() = default;
Workbook::Workbook(Workbook &&) noexcept = default;
Workbook &Workbook::operator=(Workbook &&) noexcept = default;

bool Workbook::open(const QString &path, QString *error)
{
    *this = Workbook();
    // Resets again so whatever the loader stored before failing is dropped.
    auto refuse = [&](const QString &message) {
        *this = Workbook();
        if (error)
            *error = message;
        return false;
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("The file could not be opened: %1").arg(file.errorString()));
    const QByteArray head = file.read(8);
    file.close();
    // Checked before the zip test so a legacy workbook gets its own message.
    static const char ole[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (head == QByteArray(ole, 8))
        return refuse(kLegacy);
    // A file that does not start like a zip archive is refused without unpacking.
    if (!head.startsWith("PK\x03\x04"))
        return refuse(kNotWorkbook);

    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return refuse(kNotWorkbook);
    QString message;
    // An allocation failure during reserving or reading becomes the too-large message.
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
    // Guards a Workbook that never loaded, whose name list is empty.
    return m_activeSheet < m_sheetNames.size() ? m_sheetNames.at(m_activeSheet) : QString();
}

// Needs m_cells sorted by row and column, so duplicate addresses sit side by side.
void Workbook::index()
{
    // Later duplicates of one address replace earlier ones.
    std::vector<Stored> unique;
    unique.reserve(m_cells.size());
    for (const Stored &c : m_cells) {
        if (!unique.empty() && unique.back().row == c.row && unique.back().column == c.column)
            unique.back() = c;
        else
            unique.push_back(c);
    }
    // Swaps only when something was dropped; otherwise the copy is released.
    if (unique.size() != m_cells.size())
        m_cells.swap(unique);
    else
        unique = {};

    m_maxRow = m_cells.empty() ? 0 : m_cells.back().row;
    // Entry r holds the first cell index with row ≥ r, entry maxRow + 1 the cell count; index 0
    // stays unused. E.g. rows {1, 1, 3} give starts 0, 2, 2, 3 for rows 1 to 4.
    m_rowStart.assign(static_cast<std::size_t>(m_maxRow) + 2, 0);
    std::size_t i = 0;
    for (std::int64_t r = 1; r <= m_maxRow + 1; ++r) {
        while (i < m_cells.size() && m_cells[i].row < r)
            ++i;
        m_rowStart[static_cast<std::size_t>(r)] = static_cast<std::uint32_t>(i);
    }
    m_columns.clear();
    for (const Stored &c : m_cells) {
        // Columns count cells like COUNTA: empty texts are skipped, while numbers, booleans and
        // errors count; last is the highest such row.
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
    // Rows past the last stored cell have no start entry, hence the check.
    if (row < 1 || row > m_maxRow || column < 1)
        return nullptr;
    const auto begin = m_cells.begin() + m_rowStart[static_cast<std::size_t>(row)];
    const auto end = m_cells.begin() + m_rowStart[static_cast<std::size_t>(row) + 1];
    // Binary search on column inside the row's span.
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
    out.number = s->number;
    // Numbers and booleans carry no text here; text() renders them.
    if (s->kind == Kind::Text || s->kind == Kind::Error)
        out.text = m_texts[s->text];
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
        // A text cell gives its leniently read number, e.g. "12 m" gives 12.
        return NumberText::val(m_texts[s->text]);
    case Kind::Error:
    case Kind::Empty:
        break;
    }
    return 0.0;
}

std::int64_t Workbook::countA(int column) const
{
    // Negative columns and columns with no counted cell give 0.
    return column >= 0 && static_cast<std::size_t>(column) < m_columns.size() ? m_columns[column].count : 0;
}

std::int64_t Workbook::lastRow(int column) const
{
    return column >= 0 && static_cast<std::size_t>(column) < m_columns.size() ? m_columns[column].last : 0;
}

bool Workbook::parseAddress(QStringView address, std::int64_t *row, int *column)
{
    int i = 0;
    std::int64_t col = 0;
    const QStringView a = address.trimmed();
    // Letters then digits: "AB12" gives column 1 × 26 + 2 = 28 and row 12; lowercase is accepted,
    // and limits are checked per step so nothing overflows.
    while (i < a.size() && a.at(i).isLetter() && a.at(i).unicode() < 128) {
        col = col * 26 + (a.at(i).toUpper().unicode() - 'A' + 1);
        if (col > MaxColumns)
            return false;
        ++i;
    }
    // Both parts are required, so "A", "12" and "$A$1" are refused.
    if (i == 0 || i == a.size())
        return false;
    std::int64_t r = 0;
    for (; i < a.size(); ++i) {
        if (!a.at(i).isDigit() || a.at(i).unicode() >= 128)
            return false;
        r = r * 10 + (a.at(i).unicode() - '0');
        if (r > MaxRows)
            return false;
    }
    // Row 0, as in "A0", is refused.
    if (r < 1)
        return false;
    *row = r;
    *column = static_cast<int>(col);
    return true;
}

QString Workbook::columnName(int column)
{
    // Bijective base 26: 28 gives remainder 1 ('B'), then column 1 gives 'A', so "AB"; zero or
    // negative gives an empty name.
    QString name;
    while (column > 0) {
        const int rem = (column - 1) % 26;
        name.prepend(QChar('A' + rem));
        column = (column - 1) / 26;
    }
    return name;
}
