#include "sandrill/core/import/LasReader.h"

#include "platform/core/FileVersionWatch.h"
#include "platform/core/MappedFileGuard.h"
#include "platform/core/MemoryTuning.h"
#include "platform/core/NumberText.h"
#include "platform/core/ParallelRows.h"
#include "platform/core/VisibleText.h"
#include "sandrill/core/import/NotNumbersNotice.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#ifdef Q_OS_UNIX
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace sandrill {

namespace {

using View = std::string_view;

QString changedWhileReadDetail()
{
    return QStringLiteral("The file changed while it was read. Import it again once the program writing it has "
                          "finished.");
}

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

// Kinds of data-section bytes: 0 part of a token, 1 blank, 2 line end.
constexpr std::array<unsigned char, 256> kByteKind = [] {
    std::array<unsigned char, 256> k{};
    k[static_cast<unsigned char>(' ')] = 1;
    k[static_cast<unsigned char>('\t')] = 1;
    k[static_cast<unsigned char>('\n')] = 2;
    k[static_cast<unsigned char>('\r')] = 2;
    return k;
}();

inline unsigned char kindOf(char c) { return kByteKind[static_cast<unsigned char>(c)]; }

// Cells of one column that do not read whole as a number ("nan", "-",
// "12:30", "01-Jan-20", "5,150.5"): how many, and the first of them.
struct NotNumbers
{
    std::size_t count = 0;
    std::int64_t firstLine = 0; // counted from 1 in the piece, then in the file
    const char *text = nullptr;
    std::size_t length = 0;
};

// A run of whole data lines, the last one ending in a line end; the pieces of
// a data section are read side by side.
struct DataPiece
{
    DataPiece(const char *from, const char *to) : begin(from), end(to) {}

    const char *begin = nullptr;
    const char *end = nullptr;
    std::int64_t lines = 0;   // line ends in the piece
    std::size_t rows = 0;     // lines that hold a token
    double *out = nullptr;    // where the piece's first row goes
    std::int64_t failLine = 0; // the first line refused, counted from 1 in the piece
    std::size_t failFound = 0; // the tokens it holds (a short line)
    // Set when that line was refused for its depth: the depth token, which
    // holds no number.
    const char *failDepth = nullptr;
    std::size_t failDepthLength = 0;
    // By column, laid out at the first such cell (most logs have none).
    std::vector<NotNumbers> notNumbers;
    bool outOfMemory = false;
    // Rows the storing pass wrote; other than `rows` when the file changed
    // between the passes (each pass reads it anew).
    std::size_t stored = 0;
    bool changed = false; // the file changed under the piece: not read
};

// A large data section is split into pieces of about this size (at most
// kMaxPieces), which the cores take one after another, so that a core the
// machine lends elsewhere for a while holds up no more than its piece. Read
// from a file, a section is read a piece at a time into memory of the
// reader's own (PieceCopies), in pieces of at most about this size however
// many that makes.
constexpr std::ptrdiff_t kBytesPerPiece = 1 << 20;
constexpr int kMaxPieces = 64;
constexpr int kMaxThreads = 16;

int piecesForSize(std::ptrdiff_t bytes)
{
    return static_cast<int>(std::clamp<std::ptrdiff_t>(bytes / kBytesPerPiece, 1, kMaxPieces));
}

// The threads forEachPiece runs `count` pieces of `bytes` in all on, its own
// included.
int workersFor(int count, std::ptrdiff_t bytes)
{
    return bytes < kBytesPerPiece ? 1 : std::max(std::min({count, ParallelRows::cpus(), kMaxThreads}), 1);
}

// Runs work(0, w) .. work(count - 1, w) on up to one thread per core: this
// thread (w = 0) and helpers (w = 1 .. workersFor - 1) that are joined before
// this returns, each taking the next index until none is left. Helpers that
// cannot be started leave their share to the others. A section smaller than a
// piece is not worth a thread.
template <class F>
void forEachPiece(int count, std::ptrdiff_t bytes, const F &work)
{
    const int helpers = workersFor(count, bytes) - 1;
    std::atomic<int> next{0};
    const auto run = [&](int worker) {
        for (int i = next++; i < count; i = next++)
            work(i, worker);
    };
    std::vector<std::thread> threads;
    try {
        threads.reserve(static_cast<std::size_t>(std::max(helpers, 0)));
        for (int h = 0; h < helpers; ++h)
            threads.emplace_back(run, h + 1);
    } catch (const std::system_error &) {
    } catch (const std::bad_alloc &) {
    }
    run(0);
    for (std::thread &t : threads)
        t.join();
}

// As pread, where the system has it.
std::int64_t readFileAt(int file, char *into, std::size_t bytes, std::int64_t offset)
{
#ifdef Q_OS_UNIX
    return ::pread(file, into, bytes, static_cast<off_t>(offset));
#else
    (void)file;
    (void)into;
    (void)bytes;
    (void)offset;
    errno = ENOSYS;
    return -1;
#endif
}

// The open file a log is read from: every read of its bytes goes through
// here, and the first read the system refuses is kept with its reason.
class FileSource
{
public:
    FileSource(int file, LasReader::FileSteps *steps) : m_file(file), m_steps(steps) {}

    // The error of the first read refused (errno), or 0.
    int error() const { return m_error.load(); }

    // Reads `bytes` bytes at `offset` whole: false when the file ends before
    // them (it was shortened) or a read is refused.
    bool readWhole(char *into, std::size_t bytes, std::int64_t offset)
    {
        for (std::size_t got = 0; got < bytes;) {
            errno = 0;
            const std::int64_t at = offset + static_cast<std::int64_t>(got);
            const std::int64_t n = m_steps ? m_steps->readAt(m_file, into + got, bytes - got, at)
                                           : readFileAt(m_file, into + got, bytes - got, at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                int none = 0;
                m_error.compare_exchange_strong(none, errno != 0 ? errno : EIO);
            }
            if (n <= 0)
                return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    int m_file;
    LasReader::FileSteps *m_steps;
    std::atomic<int> m_error{0};
};

// The pieces of a data section in a file, each read into a buffer of the
// worker that reads it, in place of the pages of the file's mapping: those of
// the whole file (some 130 MB for a million rows) were resident beside the
// log read from them, at the import's peak. Letting them go piece by piece
// after each pass took longer than reading the bytes (the pages mapped twice,
// each release interrupting every core). A piece longer than the buffers (a
// line of megabytes) gets a buffer of its own for as long as it is read: its
// scans, which trust the line end at its end, never run on bytes another
// program can change meanwhile.
class PieceCopies
{
public:
    // Without a file every piece is read in place. `mapping` is the file's
    // mapping, whose bytes are the file's from offset 0.
    PieceCopies(FileSource *file, View mapping, const std::vector<DataPiece> &pieces, int workers)
        : m_file(file), m_mapping(mapping)
    {
        if (!m_file)
            return;
        // The pages the split entered (where it looked for line starts) go
        // back: the file keeps its pages in large blocks, so a few bytes
        // looked at in each piece had most of the file resident.
        MemoryTuning::giveBackPages(const_cast<char *>(m_mapping.data()), m_mapping.size());
        std::size_t longest = 0;
        for (const DataPiece &piece : pieces)
            if (inMapping(piece))
                longest = std::max(longest, static_cast<std::size_t>(piece.end - piece.begin));
        m_room = std::min<std::size_t>(longest, 2 * kBytesPerPiece);
        // Taken here, from the main heap (a worker would take its own heap's
        // memory, which stays with that heap), but written first by the
        // workers' reads, each faulting its own pages in. Freed, they stay
        // mapped for the blocks that follow (Continue's arrays): with their
        // pages handed back, those faulted them in again 4 KiB at a time,
        // Continue 40 ms slower.
        m_buffers.resize(static_cast<std::size_t>(workers));
        for (std::unique_ptr<char[]> &buffer : m_buffers)
            buffer = std::make_unique_for_overwrite<char[]>(m_room);
    }
    PieceCopies(const PieceCopies &) = delete;
    PieceCopies &operator=(const PieceCopies &) = delete;

    // work(piece) on the piece's bytes as read by `worker`. What the piece
    // keeps of them (the cell a message quotes) points into the mapping then,
    // whose page is read from the file when the message is made.
    template <class F>
    void run(DataPiece &piece, int worker, const F &work)
    {
        if (piece.changed)
            return;
        if (!m_file || !inMapping(piece) || piece.end == piece.begin) {
            work(piece);
            return;
        }
        std::unique_ptr<char[]> own;
        const char *const copy = read(piece, worker, own);
        if (!copy) {
            // Its bytes no longer end where the split found a line end, or
            // could not be read: the scans would run past the piece.
            piece.changed = true;
            return;
        }
        const char *const begin = piece.begin;
        const char *const end = piece.end;
        piece.begin = copy;
        piece.end = copy + (end - begin);
        work(piece);
        const auto inFile = [&](const char *p) { return p ? begin + (p - copy) : p; };
        piece.failDepth = inFile(piece.failDepth);
        for (NotNumbers &cells : piece.notNumbers)
            cells.text = inFile(cells.text);
        piece.begin = begin;
        piece.end = end;
    }

private:
    bool inMapping(const DataPiece &piece) const
    {
        return piece.begin >= m_mapping.data() && piece.end <= m_mapping.data() + m_mapping.size();
    }

    // The piece's bytes as the file holds them now, in the worker's buffer or
    // in `own`; nullptr when they no longer end in the line end the split
    // found there, or could not be read.
    const char *read(DataPiece &piece, int worker, std::unique_ptr<char[]> &own)
    {
        const auto length = static_cast<std::size_t>(piece.end - piece.begin);
        const auto slot = static_cast<std::size_t>(worker);
        char *buffer = nullptr;
        if (length <= m_room && worker >= 0 && slot < m_buffers.size()) {
            buffer = m_buffers[slot].get();
        } else {
            try {
                own = std::make_unique_for_overwrite<char[]>(length);
            } catch (const std::bad_alloc &) {
                piece.outOfMemory = true;
                return nullptr;
            }
            buffer = own.get();
        }
        if (!m_file->readWhole(buffer, length, piece.begin - m_mapping.data()))
            return nullptr;
        // The scans stop at the piece's last line end, which the split found there.
        return kindOf(buffer[length - 1]) == 2 ? buffer : nullptr;
    }

    FileSource *m_file;
    View m_mapping;
    std::size_t m_room = 0; // bytes of each buffer
    std::vector<std::unique_ptr<char[]>> m_buffers;
};

// True when a line begins at p (between begin and end).
bool startsLine(const char *begin, const char *p, const char *end)
{
    return p == begin || p == end || p[-1] == '\n' || (p[-1] == '\r' && *p != '\n');
}

// Splits [begin, end) into `parts` pieces of about equal size at line starts
// (never between the CR and the LF of one line end).
std::vector<DataPiece> splitIntoPieces(const char *begin, const char *end, int parts)
{
    std::vector<DataPiece> pieces;
    const std::ptrdiff_t size = end - begin;
    const char *from = begin;
    for (int i = 1; i <= parts; ++i) {
        const char *to = i == parts ? end : begin + size * i / parts;
        to = std::max(to, from);
        while (!startsLine(begin, to, end))
            ++to;
        pieces.push_back(DataPiece{from, to});
        from = to;
    }
    return pieces;
}

void countLines(DataPiece &piece)
{
    const char *p = piece.begin;
    const char *const stop = piece.end;
    const std::size_t size = static_cast<std::size_t>(stop - p);
    std::int64_t lines = 0;
    std::size_t rows = 0;
    if (size > 0 && !std::memchr(p, '\r', size)) {
        // LF only (the usual file): whether a line holds a token shows at its
        // start, and the line end is found by a fast search.
        while (p < stop) {
            while (kindOf(*p) == 1)
                ++p;
            if (*p != '\n') {
                ++rows;
                p = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(stop - p)));
            }
            ++lines;
            ++p;
        }
    } else {
        bool token = false;
        while (p < stop) {
            const unsigned char k = kindOf(*p);
            if (k == 2) {
                ++lines;
                rows += token ? 1 : 0;
                token = false;
                if (*p == '\r' && p + 1 < stop && p[1] == '\n')
                    ++p;
            } else if (k == 0) {
                token = true;
            }
            ++p;
        }
    }
    piece.lines = lines;
    piece.rows = rows;
}

// A token's number, as NumberText::val reads it; plain decimals, nearly every
// token of a log, by the fast exact path (a leading plus or an exponent, rare,
// by val). False for a token that is not one number as a whole, or whose
// number lies beyond the range of a double: read leniently, "nan" or "-" would
// pass for 0, a time or a date for its leading digits and "1e400" for the
// largest double, and enter the analysis as real readings.
bool tokenValue(const char *text, std::size_t length, double &value)
{
    if (NumberText::plainDecimal(text, length, value))
        return true;
    std::size_t used = 0;
    value = NumberText::val(text, length, used);
    return used != 0 && used == length;
}

// What the value cells of a file read as where they hold no reading, from the
// file's NULL value (the usual marker when it gives none that is a number).
struct Missing
{
    double null = MissingSample::Value;

    // A NULL value that would read as a real sample (0, -1, 9999): the value
    // cells equal to it are missing too, as the file says, and read as the
    // usual marker. The depth is never null, so its column keeps its numbers.
    bool nullReadsAsSample() const { return !MissingSample::is(null); }
    // A cell that is not a number: the file's NULL value when it is one that
    // reads as missing, else the usual marker.
    double notNumber() const { return nullReadsAsSample() ? MissingSample::Value : null; }
};

// Counts a cell that is not a number; false when there is no memory to.
bool noteNotNumber(DataPiece &piece, std::size_t column, std::size_t width, std::int64_t line, const char *text,
                   std::size_t length)
{
    if (piece.notNumbers.empty()) {
        try {
            piece.notNumbers.resize(width);
        } catch (const std::bad_alloc &) {
            piece.outOfMemory = true;
            return false;
        }
    }
    NotNumbers &cells = piece.notNumbers[column];
    if (cells.count++ == 0) {
        cells.firstLine = line;
        cells.text = text;
        cells.length = length;
    }
    return true;
}

// True when a token begins with a number as the lenient reading takes it (a
// sign, then a digit or a point and a digit) and that number lies within the
// range of a double.
bool beginsWithNumber(const char *text, std::size_t length)
{
    double value = 0;
    if (NumberText::plainDecimal(text, length, value))
        return true;
    std::size_t used = 0;
    NumberText::val(text, length, used);
    return used != 0;
}

// One row per line holding a token: the first `width` tokens as numbers, more
// ignored; a token that is not one number reads as missing and is counted for
// its column. Stops at the first line with fewer, or whose depth (its first
// token) does not even begin with a number, or with one beyond the range of a
// double: read leniently, such a depth would be 0 or the largest double. Without
// Store it only looks for that line.
// NullReadsAsSample: missing.nullReadsAsSample(), a parameter so that the
// usual file pays nothing for the test.
template <bool Store, bool NullReadsAsSample = false>
void parsePiece(DataPiece &piece, std::size_t width, const Missing missing)
{
    const char *p = piece.begin;
    const char *const stop = piece.end;
    double *out = piece.out;
    std::int64_t line = 0;
    // Counted here and put in the piece once: counted in the piece, every
    // row cost a store to memory, some tenth of the time of a large read.
    const std::size_t rows = piece.rows;
    std::size_t stored = piece.stored;
    struct KeepCount
    {
        DataPiece &piece;
        const std::size_t &stored;
        ~KeepCount() { piece.stored = stored; }
    } keep{piece, stored};
    while (p < stop) {
        ++line;
        std::size_t found = 0;
        for (;;) {
            unsigned char k;
            while ((k = kindOf(*p)) == 1)
                ++p;
            if (k == 2)
                break;
            const char *start = p;
            std::size_t length = 0;
            const auto toTokenEnd = [&] {
                while (kindOf(*p) == 0)
                    ++p;
                length = static_cast<std::size_t>(p - start);
            };
            const auto refuseDepth = [&] {
                piece.failLine = line;
                piece.failDepth = start;
                piece.failDepthLength = length;
            };
            if constexpr (Store) {
                // Never past the rows the first pass counted.
                if (found == 0 && stored == rows) {
                    stored = rows + 1;
                    return;
                }
                if (found < width) {
                    double &cell = out[found];
                    // The usual cell, a plain decimal, is read as it is
                    // scanned; any other is scanned to its end first. The
                    // piece ends in a line end, so the scan needs no bound.
                    bool number = true;
                    if (const char *after = NumberText::plainDecimalAt(
                            p, [](const char *) { return true; }, [](const char *q) { return kindOf(*q) != 0; },
                            cell)) {
                        p = after;
                    } else if (toTokenEnd(); !tokenValue(start, length, cell)) {
                        if (found == 0 && !beginsWithNumber(start, length)) {
                            refuseDepth();
                            return;
                        }
                        cell = missing.notNumber();
                        number = false;
                        if (!noteNotNumber(piece, found, width, line, start, length))
                            return;
                    }
                    if constexpr (NullReadsAsSample) {
                        if (number && found > 0 && cell == missing.null)
                            cell = MissingSample::Value;
                    }
                } else {
                    toTokenEnd();
                }
            } else {
                toTokenEnd();
                if (found == 0 && !beginsWithNumber(start, length)) {
                    refuseDepth();
                    return;
                }
            }
            ++found;
        }
        if (*p == '\r' && p + 1 < stop && p[1] == '\n')
            p += 2;
        else
            ++p;
        if (found == 0)
            continue; // empty line
        if (found < width) {
            piece.failLine = line;
            piece.failFound = found;
            return;
        }
        if constexpr (Store) {
            out += width;
            ++stored;
        }
    }
}

class Parser
{
public:
    // file: the open file whose mapping bytes are, or none.
    Parser(View bytes, int parts, FileSource *file = nullptr)
        : m_all(bytes), m_lines(bytes), m_parts(parts), m_file(file)
    {
    }

    LogReadResult run()
    {
        if (!checkVersionLine())
            return fail(QStringLiteral("The first line does not begin with ~VERSION or ~V."));

        int completed = 0;
        bool pending = false;
        View line;
        char section = 'V'; // the section whose lines are passed over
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
            if (tilde == View::npos) {
                if (section == 'V')
                    noteWrap(line);
                else if (section == 'W')
                    noteNull(line);
                continue;
            }
            const char letter = tilde + 1 < line.size() ? upper(line[tilde + 1]) : '\0';
            section = letter;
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
        result.notice = m_notice;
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

    // The mnemonic of a "MNEM.unit value : description" line, and its value:
    // after the unit (which runs from the "." to the first blank) up to the
    // ":".
    static bool keyAndValue(View line, View *key, View *value)
    {
        const std::size_t dot = line.find('.');
        if (dot == View::npos)
            return false;
        *key = trimmed(line.substr(0, dot));
        View rest = line.substr(dot + 1);
        while (!rest.empty() && !isBlank(rest.front()) && rest.front() != ':')
            rest.remove_prefix(1);
        const std::size_t colon = rest.find(':');
        *value = trimmed(colon == View::npos ? rest : rest.substr(0, colon));
        return true;
    }

    // Wrapped data spreads one depth step over several lines, which this
    // reader does not take apart; a refused line then says why.
    void noteWrap(View line)
    {
        View key, value;
        if (keyAndValue(line, &key, &value) && equalsCI(key, "WRAP"))
            m_wrapped = equalsCI(value, "YES");
    }

    // The value that stands for a missing sample, when it is one number within
    // the range of a double: a NULL value of 1e-400, read as 0, would make
    // every real 0 reading missing, so such a value counts as none.
    void noteNull(View line)
    {
        View key, value;
        if (!keyAndValue(line, &key, &value) || !equalsCI(key, "NULL") || value.empty())
            return;
        std::size_t used = 0;
        const double null = NumberText::val(value.data(), value.size(), used);
        if (used == value.size())
            m_missing.null = null;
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
            noteNull(line);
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
        m_depthMnemonic = toText(trimmed(line.substr(0, dot)));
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
        if (!m_haveCurves) {
            // Refused for its missing curve section; its lines are not read.
            m_lines.skipToEnd();
            return true;
        }

        const char *const begin = m_lines.position();
        const char *const end = m_lines.end();
        const std::int64_t firstLine = m_lines.number();
        m_lines.skipToEnd(); // the data section is always the last one read

        // Every line of the main block ends inside it, so the scan needs no
        // end test; the last line, if it has no line end, gets one in a copy.
        const char *lastEnd = end;
        while (lastEnd > begin && lastEnd[-1] != '\n' && lastEnd[-1] != '\r')
            --lastEnd;
        std::string tail;
        if (lastEnd < end) {
            tail.assign(lastEnd, end);
            tail.push_back('\n');
        }

        std::vector<DataPiece> pieces = splitIntoPieces(begin, lastEnd, piecesFor(lastEnd - begin));
        if (!tail.empty())
            pieces.push_back(DataPiece{tail.data(), tail.data() + tail.size()});
        const int parts = static_cast<int>(pieces.size());
        const std::size_t width = static_cast<std::size_t>(m_log.curveCount + 1);

        PieceCopies copies(m_file, m_all, pieces, workersFor(parts, lastEnd - begin));
        const auto forEach = [&](const auto &work) {
            forEachPiece(parts, lastEnd - begin, [&](int i, int worker) {
                copies.run(pieces[static_cast<std::size_t>(i)], worker, work);
            });
        };

        // First pass: lines and rows of each piece, so that each piece knows
        // where its rows go and the values are laid out once.
        forEach([](DataPiece &piece) { countLines(piece); });
        std::size_t rows = 0, bytes = 0;
        for (const DataPiece &piece : pieces) {
            rows += piece.rows;
            bytes += static_cast<std::size_t>(piece.end - piece.begin);
        }

        // A row of w values takes at least 2w bytes; when the rows cannot all
        // be whole, some line is short, and the pass below only looks for it
        // instead of laying out values for rows that cannot be.
        const bool couldBeWhole = rows <= bytes / (2 * width);
        if (couldBeWhole) {
            // A row's room in front, for the loaded log's row 0.
            reserveValues(rows * width + width);
            m_log.values.resize(rows * width + width);
            m_log.lead = width;
            std::size_t rowsBefore = 1;
            for (DataPiece &piece : pieces) {
                piece.out = m_log.values.data() + rowsBefore * width;
                rowsBefore += piece.rows;
            }
            forEach([&](DataPiece &piece) {
                if (m_missing.nullReadsAsSample())
                    parsePiece<true, true>(piece, width, m_missing);
                else
                    parsePiece<true>(piece, width, m_missing);
            });
        } else {
            forEach([&](DataPiece &piece) { parsePiece<false>(piece, width, m_missing); });
        }
        for (const DataPiece &piece : pieces)
            if (piece.outOfMemory)
                throw std::bad_alloc();
        for (const DataPiece &piece : pieces)
            if (piece.changed || (couldBeWhole && piece.failLine == 0 && piece.stored != piece.rows)) {
                m_log.values.clear();
                m_failed = true;
                m_detail = changedWhileReadDetail();
                return false;
            }

        // The first short line in file order is the one reported.
        std::int64_t linesBefore = firstLine;
        std::vector<NotNumbers> notNumbers;
        for (const DataPiece &piece : pieces) {
            if (piece.failLine > 0 && piece.failDepth) {
                m_log.values.clear();
                failInData(linesBefore + piece.failLine,
                           QStringLiteral("the depth %1 is not a number.")
                               .arg(shownText(piece.failDepth, piece.failDepthLength)));
                return false;
            }
            if (piece.failLine > 0) {
                m_log.values.clear();
                failInData(linesBefore + piece.failLine,
                           QStringLiteral("the data line holds %1 value(s) after its depth where the curve "
                                          "section names %2 curve(s).")
                               .arg(piece.failFound - 1)
                               .arg(width - 1));
                return false;
            }
            // Counts add up in file order; the first cell is the earliest piece's.
            if (!piece.notNumbers.empty()) {
                notNumbers.resize(width);
                for (std::size_t c = 0; c < width; ++c) {
                    const NotNumbers &cells = piece.notNumbers[c];
                    if (cells.count == 0)
                        continue;
                    if (notNumbers[c].count == 0) {
                        notNumbers[c] = cells;
                        notNumbers[c].firstLine += linesBefore;
                    } else {
                        notNumbers[c].count += cells.count;
                    }
                }
            }
            linesBefore += piece.lines;
        }
        if (!couldBeWhole)
            throw std::bad_alloc(); // cannot happen: some line had to be short
        m_log.rowCount = static_cast<std::int64_t>(rows);
        if (!notNumbers.empty())
            m_notice = notNumbersNotice(notNumbers);
        return true;
    }

    // A data line refused: a wrapped file is said to be one first, since its
    // lines are refused only because it is wrapped.
    void failInData(std::int64_t line, const QString &why)
    {
        failAt(line, why);
        if (m_wrapped)
            m_detail = QStringLiteral("The file is wrapped (WRAP. YES): wrapped LAS files are not read, only files "
                                      "with one line per depth step.\n")
                + m_detail;
    }

    // A token as a message quotes it: its first characters, each one visible
    // (a vertical tab or a no-break space before a number shows as such).
    static QString shownText(const char *text, std::size_t length)
    {
        // Enough bytes for the characters shown, cut where a UTF-8 character
        // begins (at most three bytes back; a Latin-1 text has no such rule).
        std::size_t bytes = std::min<std::size_t>(length, 4 * VisibleText::ShownChars + 4);
        for (int back = 0; back < 3 && bytes < length && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80;
             ++back)
            --bytes;
        return VisibleText::quoted(toText(View(text, bytes)), VisibleText::ShownChars, bytes < length);
    }

    // Said once the import has ended: which columns held cells read as
    // missing, so that the engineer can tell a depth column that is no depth.
    QString notNumbersNotice(const std::vector<NotNumbers> &columns) const
    {
        std::vector<NotNumbersNotice::Column> shown(columns.size());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].count == 0)
                continue;
            shown[c].count = static_cast<std::int64_t>(columns[c].count);
            shown[c].place = QStringLiteral("on line %1").arg(columns[c].firstLine);
            shown[c].quoted = shownText(columns[c].text, columns[c].length);
        }
        QStringList names = m_log.names;
        names[0] = m_depthMnemonic;
        QString notice = NotNumbersNotice::text(
            QStringLiteral("Some values in the data section are not numbers (such as nan, a time, a date or a number "
                           "with a comma) and were read as missing (%1):")
                .arg(NumberText::str(m_missing.notNumber())),
            shown, names);
        if (columns[0].count > 0)
            notice += QStringLiteral("\nThe log is analysed and plotted by its column 0 as depth; if the file's depth "
                                     "is in another column, put that curve first and import the file again.");
        return notice;
    }

    // Memory for the values and the row in front of them, laid out once.
    void reserveValues(std::size_t count)
    {
        m_log.values.reserve(count);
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

    int piecesFor(std::ptrdiff_t bytes) const
    {
        if (m_parts > 0)
            return m_parts;
        // Read from a file, pieces no larger than the buffers they are read into.
        if (m_file)
            return static_cast<int>(std::max<std::ptrdiff_t>(piecesForSize(bytes),
                                                             (bytes + kBytesPerPiece - 1) / kBytesPerPiece));
        return piecesForSize(bytes);
    }

    View m_all;
    Lines m_lines;
    int m_parts = 0;
    FileSource *m_file = nullptr;
    ImportedLog m_log;
    bool m_metric = false;
    bool m_haveCurves = false;
    bool m_haveData = false;
    bool m_wellSectionOpenAtEnd = false;
    std::int64_t m_wellSectionLine = 0;
    bool m_failed = false;
    QString m_detail;
    bool m_wrapped = false;
    // What cells without a reading read as, from the file's NULL value.
    Missing m_missing;
    QString m_depthMnemonic;
    QString m_notice;
};

LogReadResult parse(QByteArrayView bytes, int parts, FileSource *file)
{
    try {
        Parser parser(View(bytes.data(), static_cast<std::size_t>(bytes.size())), parts, file);
        return parser.run();
    } catch (const std::bad_alloc &) {
        LogReadResult result;
        result.message = LasReader::tooLargeMessage();
        return result;
    }
}

} // namespace

LogReadResult LasReader::read(QByteArrayView bytes, int parts) { return parse(bytes, parts, nullptr); }

LasReader::FileSteps::~FileSteps() = default;

void LasReader::FileSteps::opened(int) {}

std::int64_t LasReader::FileSteps::readAt(int file, char *into, std::size_t bytes, std::int64_t offset)
{
    return readFileAt(file, into, bytes, offset);
}

bool LasReader::FileSteps::writesReported() const { return true; }

namespace {

LogReadResult refused(const QString &message)
{
    LogReadResult result;
    result.message = message;
    return result;
}

QString changedMessage() { return LasReader::invalidFileMessage() + QLatin1Char('\n') + changedWhileReadDetail(); }

// Refusals of a file whose bytes did not change, or not as far as shows.
QString heldForWritingMessage()
{
    return LasReader::invalidFileMessage()
         + QStringLiteral("\nAnother program holds the file open for writing. Import it again once that program has "
                          "closed it.");
}

QString attributesChangedMessage()
{
    return LasReader::invalidFileMessage()
         + QStringLiteral("\nThe file's attributes changed while it was read. Import it again.");
}

LogReadResult readOpened(QFile &file, std::int64_t size, FileSource &source, LasReader::FileSteps *steps)
{
    if (size == 0) {
        if (steps)
            steps->opened(file.handle());
        return LasReader::read(QByteArrayView());
    }
#ifdef Q_OS_UNIX
    // One mapping, of which the reading enters the header's pages; the data
    // section is read from the file a piece at a time (PieceCopies).
    if (void *mapped = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, file.handle(), 0);
        mapped != MAP_FAILED) {
        if (steps)
            steps->opened(file.handle());
        LogReadResult result;
        {
            MappedFileGuard guard(mapped, static_cast<std::size_t>(size));
            result = parse(QByteArrayView(static_cast<const char *>(mapped), size), 0, &source);
            if (guard.faulted()) {
                // The system had no bytes for a page: the file was shortened,
                // or the page could not be read, which a read of it through
                // the file tells with the reason.
                char byte = 0;
                source.readWhole(&byte, 1, static_cast<std::int64_t>(guard.faultOffset()));
                result = refused(changedMessage());
            }
        }
        ::munmap(mapped, static_cast<std::size_t>(size));
        return result;
    }
#endif
    if (steps)
        steps->opened(file.handle());
    if (uchar *mapped = file.map(0, size)) {
        LogReadResult result = LasReader::read(QByteArrayView(reinterpret_cast<const char *>(mapped), size));
        file.unmap(mapped);
        return result;
    }
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return refused(QStringLiteral("The file could not be read.\n%1").arg(file.errorString()));
    return LasReader::read(all);
}

} // namespace

LogReadResult LasReader::readFile(const QString &path, FileSteps *steps)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("The file could not be opened.\n%1").arg(file.errorString()));
    // Watched from the opening to the last read: a log read from a file that
    // another program wrote meanwhile could hold rows of two versions, or
    // rows of the new one at the old length.
    const FileVersionWatch watch(file.handle(), !steps || steps->writesReported());
    FileSource source(file.handle(), steps);
    LogReadResult result = readOpened(file, watch.size() >= 0 ? watch.size() : file.size(), source, steps);
    if (source.error() != 0)
        return refused(QStringLiteral("The file could not be read.\n%1").arg(qt_error_string(source.error())));
    const FileVersionWatch::Seen seen = watch.seen();
    if (seen == FileVersionWatch::Seen::Written)
        return refused(changedMessage());
    // Bytes that differed between two reads of them are a change, whatever
    // the file shows now.
    if (!result.ok && result.message == changedMessage())
        return result;
    if (seen == FileVersionWatch::Seen::HeldForWriting)
        return refused(heldForWritingMessage());
    if (seen == FileVersionWatch::Seen::AttributesChanged)
        return refused(attributesChangedMessage());
    return result;
}

} // namespace sandrill
