#include "sandrill/core/import/LasReader.h"

#include "platform/core/NumberText.h"

#include <QFile>
#include <QStringDecoder>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

namespace sandrill {

namespace {

using View = std::string_view;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isBlankLine(View line)
{
    return std::all_of(line.begin(), line.end(), isBlank);
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool startsWithCI(View text, View prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (upper(text[i]) != upper(prefix[i]))
            return false;
    return true;
}

bool equalsCI(View a, View b) { return a.size() == b.size() && startsWithCI(a, b); }

View trimmed(View v)
{
    while (!v.empty() && isBlank(v.front()))
        v.remove_prefix(1);
    while (!v.empty() && isBlank(v.back()))
        v.remove_suffix(1);
    return v;
}

// Tokens split at every single blank: a run of k blanks gives k - 1 empty
// tokens, a leading blank an empty first token.
std::vector<View> splitAtBlanks(View line)
{
    std::vector<View> tokens;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || isBlank(line[i])) {
            tokens.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return tokens;
}

View firstNonEmptyToken(View line)
{
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    std::size_t j = i;
    while (j < line.size() && !isBlank(line[j]))
        ++j;
    return line.substr(i, j - i);
}

// Header texts: UTF-8 when they are valid UTF-8, else Latin-1 (older tools).
QString toText(View v)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(v.data(), static_cast<qsizetype>(v.size())));
    if (decoder.hasError())
        text = QString::fromLatin1(v.data(), static_cast<qsizetype>(v.size()));
    return text;
}

// The value of a "KEY.unit value : description" line: the text after the first
// "." up to the next ":" or "." (or the end), trimmed.
bool valueAfterDot(View line, View *value)
{
    const std::size_t dot = line.find('.');
    if (dot == View::npos)
        return false;
    View rest = line.substr(dot + 1);
    const std::size_t stop = rest.find_first_of(":.");
    if (stop != View::npos)
        rest = rest.substr(0, stop);
    *value = trimmed(rest);
    return true;
}

class Lines
{
public:
    explicit Lines(View all) : m_p(all.data()), m_end(all.data() + all.size())
    {
        if (all.size() >= 3 && static_cast<unsigned char>(all[0]) == 0xEF
            && static_cast<unsigned char>(all[1]) == 0xBB && static_cast<unsigned char>(all[2]) == 0xBF)
            m_p += 3;
    }

    bool atEnd() const { return m_p >= m_end; }
    void skipToEnd() { m_p = m_end; }
    std::int64_t number() const { return m_number; }
    const char *position() const { return m_p; }
    const char *end() const { return m_end; }

    View next()
    {
        const char *start = m_p;
        while (m_p < m_end && *m_p != '\n' && *m_p != '\r')
            ++m_p;
        const View line(start, static_cast<std::size_t>(m_p - start));
        if (m_p < m_end) {
            if (*m_p == '\r' && m_p + 1 < m_end && m_p[1] == '\n')
                m_p += 2;
            else
                ++m_p;
        }
        ++m_number;
        return line;
    }

private:
    const char *m_p;
    const char *m_end;
    std::int64_t m_number = 0;
};

class Parser
{
public:
    explicit Parser(View bytes) : m_lines(bytes) {}

    LogReadResult run()
    {
        if (!checkVersionLine())
            return fail(QStringLiteral("The first line does not begin with ~VERSION or ~V."));

        int completed = 0;
        bool pending = false;
        View line;
        while (completed < 3 && !m_failed) {
            if (pending) {
                pending = false; // a header handed on by the curve section
            } else {
                if (m_lines.atEnd())
                    break;
                line = m_lines.next();
            }
            if (isBlankLine(line))
                continue;
            const std::size_t tilde = line.find('~');
            if (tilde == View::npos)
                continue;
            const char letter = tilde + 1 < line.size() ? upper(line[tilde + 1]) : '\0';
            bool complete = false;
            if (letter == 'W')
                complete = readWellSection();
            else if (letter == 'C')
                complete = readCurveSection(&pending, &line);
            else if (letter == 'A')
                complete = readDataSection();
            else
                continue;
            if (complete)
                ++completed;
        }
        if (m_failed)
            return fail(m_detail);
        if (!m_haveCurves) {
            if (m_wellSectionOpenAtEnd)
                return fail(QStringLiteral("The well section that begins on line %1 has no LOC line, so the "
                                           "curve and data sections were not read.")
                                .arg(m_wellSectionLine));
            return fail(QStringLiteral("The file has no curve section (~C) before its data section."));
        }
        if (!m_haveData)
            return fail(QStringLiteral("The file has no data section (~A)."));
        if (m_log.rowCount < 2)
            return fail(QStringLiteral("The data section holds fewer than two rows."));

        LogReadResult result;
        result.ok = true;
        result.log = std::move(m_log);
        return result;
    }

private:
    LogReadResult fail(const QString &detail)
    {
        LogReadResult result;
        result.message = LasReader::invalidFileMessage() + QLatin1Char('\n') + detail;
        return result;
    }

    void failAt(std::int64_t line, const QString &why)
    {
        m_failed = true;
        m_detail = QStringLiteral("Line %1: %2").arg(line).arg(why);
    }

    bool checkVersionLine()
    {
        if (m_lines.atEnd())
            return false;
        const View first = m_lines.next();
        const std::vector<View> tokens = splitAtBlanks(first);
        return equalsCI(tokens.front(), "~VERSION") || equalsCI(tokens.front(), "~V");
    }

    // Until the LOC line, or the third WEL or FLD line.
    bool readWellSection()
    {
        m_wellSectionLine = m_lines.number();
        int hits = 0;
        while (hits < 3) {
            if (m_lines.atEnd()) {
                m_wellSectionOpenAtEnd = true;
                return false;
            }
            const View line = m_lines.next();
            if (isBlankLine(line) || splitAtBlanks(line).size() < 2)
                continue;
            // The key is the first non-empty token, so a value such as a
            // company called WELLCO never makes its line a well-name line.
            const View key = firstNonEmptyToken(line);
            enum { Well, Field, Location } kind;
            if (startsWithCI(key, "WEL"))
                kind = Well;
            else if (startsWithCI(key, "FLD"))
                kind = Field;
            else if (startsWithCI(key, "LOC"))
                kind = Location;
            else
                continue;
            View value;
            if (!valueAfterDot(line, &value)) {
                failAt(m_lines.number(), QStringLiteral("the well-section line has no \".\"."));
                return false;
            }
            const QString text = toText(value);
            if (kind == Well) {
                m_log.wellName = text;
                ++hits;
            } else if (kind == Field) {
                m_log.fieldName = text;
                ++hits;
            } else {
                m_log.location = text;
                hits = 3;
            }
        }
        return true;
    }

    bool readCurveSection(bool *pending, View *header)
    {
        m_haveCurves = true;
        m_log.names = {QStringLiteral("DEPTH")};
        m_log.units = {QStringLiteral("F")};
        m_log.curveCount = 0;

        // Comments and empty lines before the depth curve line.
        View line;
        do {
            if (m_lines.atEnd())
                return false;
            line = m_lines.next();
        } while (line.starts_with('#') || isBlankLine(line));

        if (line.starts_with('~'))
            return true; // a section without curves; this line is not a header
        const std::size_t dot = line.find('.');
        if (dot == View::npos) {
            failAt(m_lines.number(), QStringLiteral("the depth curve line has no \".\"."));
            return false;
        }
        m_metric = dot + 1 < line.size() && upper(line[dot + 1]) == 'M';
        m_log.units[0] = m_metric ? QStringLiteral("M") : QStringLiteral("F");

        for (;;) {
            if (m_lines.atEnd())
                return false;
            line = m_lines.next();
            while (line.starts_with('#')) {
                if (m_lines.atEnd())
                    return false;
                line = m_lines.next();
            }
            if (isBlankLine(line))
                return true;
            if (line.starts_with('~')) {
                *pending = true;
                *header = line;
                return true;
            }
            const std::size_t curveDot = line.find('.');
            if (curveDot == View::npos) {
                failAt(m_lines.number(), QStringLiteral("the curve line has no \".\"."));
                return false;
            }
            View unit;
            valueAfterDot(line, &unit);
            QString unitText = toText(unit);
            if (unitText.compare(QLatin1String("ohm"), Qt::CaseInsensitive) == 0)
                unitText += QLatin1Char('m');
            m_log.names.append(toText(trimmed(line.substr(0, curveDot))));
            m_log.units.append(unitText);
            ++m_log.curveCount;
        }
    }

    // Runs to the end of the file: one row per non-empty line, the depth its
    // first token, then one value per curve.
    bool readDataSection()
    {
        m_haveData = true;
        m_log.values.clear();
        m_log.rowCount = 0;
        reserveRows(static_cast<std::size_t>(m_log.curveCount + 1));

        const char *p = m_lines.position();
        const char *const end = m_lines.end();
        m_dataLine = m_lines.number();
        m_lines.skipToEnd(); // the data section is always the last one read

        // Every line of the main block ends inside it, so the scan needs no
        // end test; the last line, if it has no line end, gets one in a copy.
        const char *lastEnd = end;
        while (lastEnd > p && lastEnd[-1] != '\n' && lastEnd[-1] != '\r')
            --lastEnd;
        if (!readDataLines(p, lastEnd))
            return false;
        if (lastEnd < end) {
            std::string tail(lastEnd, end);
            tail.push_back('\n');
            return readDataLines(tail.data(), tail.data() + tail.size());
        }
        return true;
    }

    // [p, stop) holds whole lines, the last one ending in a line end.
    bool readDataLines(const char *p, const char *const stop)
    {
        // 0 part of a token, 1 blank, 2 line end.
        static constexpr auto kind = [] {
            std::array<unsigned char, 256> k{};
            k[static_cast<unsigned char>(' ')] = 1;
            k[static_cast<unsigned char>('\t')] = 1;
            k[static_cast<unsigned char>('\n')] = 2;
            k[static_cast<unsigned char>('\r')] = 2;
            return k;
        }();
        const std::size_t width = static_cast<std::size_t>(m_log.curveCount + 1);
        std::vector<double> &values = m_log.values;
        while (p < stop) {
            ++m_dataLine;
            std::size_t found = 0;
            for (;;) {
                unsigned char k;
                while ((k = kind[static_cast<unsigned char>(*p)]) == 1)
                    ++p;
                if (k == 2)
                    break;
                const char *start = p;
                while (kind[static_cast<unsigned char>(*p)] == 0)
                    ++p;
                if (found < width)
                    values.push_back(NumberText::val(start, static_cast<std::size_t>(p - start)));
                ++found;
            }
            if (*p == '\r' && p + 1 < stop && p[1] == '\n')
                p += 2;
            else
                ++p;
            if (found == 0)
                continue; // empty line
            if (found < width) {
                values.resize(values.size() - found);
                failAt(m_dataLine, QStringLiteral("the data line holds %1 value(s) after its depth where the curve "
                                                  "section names %2 curve(s).")
                                       .arg(found - 1)
                                       .arg(width - 1));
                return false;
            }
            ++m_log.rowCount;
        }
        return true;
    }

    // Room for the rows, guessed from the first data line's length; the guess
    // never exceeds what the remaining bytes can hold.
    void reserveRows(std::size_t width)
    {
        const char *p = m_lines.position();
        const char *const end = m_lines.end();
        const std::size_t remaining = static_cast<std::size_t>(end - p);
        const char *eol = std::find_if(p, end, [](char c) { return c == '\n' || c == '\r'; });
        const std::size_t lineLength = std::max<std::size_t>(static_cast<std::size_t>(eol - p) + 1, 2 * width);
        const std::size_t rows = remaining / lineLength + 16;
        m_log.values.reserve(std::min(rows * width, remaining / 2 + width));
        adviseLargePages(m_log.values.data(), m_log.values.capacity() * sizeof(double));
    }

    // A large log is written once into fresh memory; large pages save most of
    // the page faults that this costs.
    static void adviseLargePages(void *data, std::size_t bytes)
    {
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
        constexpr std::uintptr_t page = 2u << 20;
        if (bytes < 2 * page)
            return;
        const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
        const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
        if (end > begin)
            ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
        (void)data;
        (void)bytes;
#endif
    }

    Lines m_lines;
    ImportedLog m_log;
    bool m_metric = false;
    bool m_haveCurves = false;
    bool m_haveData = false;
    bool m_wellSectionOpenAtEnd = false;
    std::int64_t m_wellSectionLine = 0;
    std::int64_t m_dataLine = 0;
    bool m_failed = false;
    QString m_detail;
};

} // namespace

LogReadResult LasReader::read(QByteArrayView bytes)
{
    try {
        Parser parser(View(bytes.data(), static_cast<std::size_t>(bytes.size())));
        return parser.run();
    } catch (const std::bad_alloc &) {
        LogReadResult result;
        result.message = tooLargeMessage();
        return result;
    }
}

LogReadResult LasReader::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LogReadResult result;
        result.message = QStringLiteral("The file could not be opened.\n%1").arg(file.errorString());
        return result;
    }
    const qint64 size = file.size();
    if (size == 0)
        return read(QByteArrayView());
#ifdef Q_OS_LINUX
    // One mapping with its pages entered at once: far cheaper than a fault
    // per page on a large log.
    if (void *mapped = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE | MAP_POPULATE,
                              file.handle(), 0);
        mapped != MAP_FAILED) {
        LogReadResult result = read(QByteArrayView(static_cast<const char *>(mapped), size));
        ::munmap(mapped, static_cast<std::size_t>(size));
        return result;
    }
#endif
    if (uchar *mapped = file.map(0, size)) {
        LogReadResult result = read(QByteArrayView(reinterpret_cast<const char *>(mapped), size));
        file.unmap(mapped);
        return result;
    }
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        LogReadResult result;
        result.message = QStringLiteral("The file could not be read.\n%1").arg(file.errorString());
        return result;
    }
    return read(all);
}

} // namespace sandrill
