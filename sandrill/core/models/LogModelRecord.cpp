#include "sandrill/core/models/LogModelRecord.h"
#include "platform/core/ParallelRows.h"

#include "platform/core/MemoryTuning.h"
#include "platform/core/NumberText.h"
#include "platform/core/VFailure.h"
#include "platform/core/VisibleText.h"
#include "sandrill/core/globals/LASSlot.h"
#include "sandrill/core/import/MissingSample.h"
#include "sandrill/core/import/NotNumbersNotice.h"
#include "sandrill/core/models/RecordMemory.h"
#include "sandrill/core/parameters/WellTextEscape.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace sandrill {

namespace {

constexpr double Unassigned = -99;
// Far more curves than any log carries; keeps a damaged count from asking for
// absurd amounts of memory before the field count is compared.
constexpr std::int64_t MaxCurves = 100000;

// A number as the record writes it: the shared text, except that a zero keeps
// its sign, so that a value read back is the value saved, bit for bit (the
// shared text shows -0 as "0" everywhere else).
std::size_t recordNumber(char *out, double value)
{
    if (value == 0.0 && std::signbit(value)) {
        out[0] = '-';
        out[1] = '0';
        return 2;
    }
    return NumberText::toChars(out, value);
}

// Appends to a byte buffer that grows by doubling; write() hands out room for
// one number at a time.
class Writer
{
public:
    // `buffer`: memory to write into where it has room (what it holds is
    // never read).
    explicit Writer(std::int64_t estimate, QByteArray &&buffer = QByteArray()) : m_bytes(std::move(buffer))
    {
        m_bytes.resize(std::max<std::int64_t>(estimate, 4096));
    }

    void text(const QString &value)
    {
        const QByteArray utf8 = WellTextEscape::escape(value).toUtf8();
        room(utf8.size() + 1);
        std::memcpy(m_bytes.data() + m_size, utf8.constData(), static_cast<std::size_t>(utf8.size()));
        m_size += utf8.size();
    }
    void comma()
    {
        room(1);
        m_bytes.data()[m_size++] = ',';
    }
    void number(double value)
    {
        room(NumberText::MaxChars);
        m_size += static_cast<std::int64_t>(recordNumber(m_bytes.data() + m_size, value));
    }
    // number then comma, one check of the room.
    void numberComma(double value)
    {
        room(NumberText::MaxChars + 1);
        char *p = m_bytes.data() + m_size;
        const std::size_t n = recordNumber(p, value);
        p[n] = ',';
        m_size += static_cast<std::int64_t>(n) + 1;
    }
    QByteArray take()
    {
        m_bytes.resize(m_size);
        return std::move(m_bytes);
    }

private:
    void room(std::int64_t more)
    {
        if (m_size + more > m_bytes.size())
            m_bytes.resize(std::max<std::int64_t>(m_bytes.size() * 2, m_size + more));
    }
    QByteArray m_bytes;
    std::int64_t m_size = 0;
};

// Walks the fields of a record: each call of next() gives the bytes up to
// the next comma.
class Fields
{
public:
    explicit Fields(const QByteArray &bytes) : m_p(bytes.constData()), m_end(bytes.constData() + bytes.size()) {}
    Fields(const char *begin, const char *end) : m_p(begin), m_end(end) {}

    const char *position() const { return m_p; }
    bool atEnd() const { return m_p >= m_end; }

    struct Field
    {
        const char *data;
        std::size_t size;
    };
    Field next()
    {
        const char *start = m_p;
        const void *comma = std::memchr(m_p, ',', static_cast<std::size_t>(m_end - m_p));
        const char *stop = comma ? static_cast<const char *>(comma) : m_end;
        m_p = comma ? stop + 1 : m_end;
        return {start, static_cast<std::size_t>(stop - start)};
    }
    // Inlined into the loop over the samples whatever the compiler's
    // estimate: as a call per sample it keeps the reading's position in
    // memory, which made a model load up to twice as slow.
    [[gnu::always_inline]] double number()
    {
        // The common case reads in place (a plain decimal, else any number
        // that runs to the comma); anything else (blanks, a sign, text after
        // the number, "inf") goes through the lenient reading.
        double value = 0;
        const void *comma = std::memchr(m_p, ',', static_cast<std::size_t>(std::min<std::ptrdiff_t>(m_end - m_p, 32)));
        if (comma || m_end - m_p <= 32) {
            const char *stop = comma ? static_cast<const char *>(comma) : m_end;
            if (NumberText::plainDecimal(m_p, static_cast<std::size_t>(stop - m_p), value)) {
                m_p = comma ? stop + 1 : m_end;
                return value;
            }
        }
        const auto r = std::from_chars(m_p, m_end, value);
        if (r.ec == std::errc() && (r.ptr == m_end || *r.ptr == ',') && std::isfinite(value)) {
            m_p = r.ptr == m_end ? m_end : r.ptr + 1;
            return value;
        }
        const Field f = next();
        // A number beyond the range of a double is no reading: missing, as in
        // an imported log (read leniently it would be the largest double or 0).
        if (NumberText::beyondRange(f.data, f.size)) {
            m_beyondRange = f;
            return MissingSample::Value;
        }
        return NumberText::val(f.data, f.size);
    }
    // The field of the last number() when it was beyond the range of a
    // double, once; else an empty field.
    Field takeBeyondRange() { return std::exchange(m_beyondRange, Field{nullptr, 0}); }
    QString text()
    {
        const Field f = next();
        return QString::fromUtf8(f.data, static_cast<qsizetype>(f.size));
    }

private:
    const char *m_p;
    const char *m_end;
    Field m_beyondRange{nullptr, 0};
};

// Splits work on a large log across the cores inside one call: part 0 runs
// here, the others on threads that are joined before this returns.
constexpr std::int64_t ValuesPerPart = 250000;
// Chunks of rows per part in a record's writing (see encode).
constexpr std::int64_t ChunksPerPart = 8;

int partsFor(std::int64_t values)
{
    // The shared rule (one part per core, and the limits tests set), at most 8.
    return std::min(ParallelRows::partsFor(values, ValuesPerPart), 8);
}

// Runs parts of one piece of work side by side: part 0 here, the others on
// threads joined before run() returns. A part whose thread cannot be started
// runs here; a part's failure (memory running out) reaches the caller once
// every part has ended. What running them needs (room for their failures
// and threads) is had when the runner is made, so a step that must not fail
// half-way can have it first.
class Parts
{
public:
    explicit Parts(int count) : m_failures(static_cast<std::size_t>(std::max(count, 1)))
    {
        m_threads.reserve(m_failures.size());
    }

    template <class F>
    void run(int parts, const F &work)
    {
        parts = std::clamp(parts, 1, static_cast<int>(m_failures.size()));
        const auto one = [this, &work](int p) {
            try {
                work(p);
            } catch (...) {
                m_failures[static_cast<std::size_t>(p)] = std::current_exception();
            }
        };
        int started = 1;
        try {
            for (; started < parts; ++started)
                m_threads.emplace_back(one, started);
        } catch (...) {
        }
        one(0);
        for (int p = started; p < parts; ++p)
            one(p);
        for (std::thread &t : m_threads)
            t.join();
        m_threads.clear();
        std::exception_ptr first;
        for (std::exception_ptr &failure : m_failures) {
            if (failure && !first)
                first = failure;
            failure = nullptr;
        }
        if (first)
            std::rethrow_exception(first);
    }

private:
    std::vector<std::exception_ptr> m_failures;
    std::vector<std::thread> m_threads;
};

template <class F>
void inParts(int parts, const F &work)
{
    Parts(parts).run(parts, work);
}

bool isWhole(double v) { return std::isfinite(v) && v == std::trunc(v); }

// The commas of [p, end): sixteen bytes at a time where the processor has the
// instructions for it (the count is most of reading a record otherwise).
std::int64_t commasIn(const char *p, const char *end)
{
    std::int64_t n = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    const __m128i comma = _mm_set1_epi8(',');
    while (end - p >= 16) {
        // Each byte lane counts at most 255 before its sum is taken.
        const std::int64_t blocks = std::min<std::int64_t>((end - p) / 16, 255);
        __m128i lanes = _mm_setzero_si128();
        for (std::int64_t b = 0; b < blocks; ++b, p += 16)
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)), comma));
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        n += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
    }
#endif
    return n + std::count(p, end, ',');
}

// A record cut into parts at field starts (just after a comma), with the
// commas of each part, counted side by side: one pass gives the field count
// and, later, where each part of the samples starts. Every part but the last
// ends with a comma, so each field lies in one part alone.
struct Split
{
    std::vector<const char *> cuts; // part p is [cuts[p], cuts[p + 1])
    std::vector<std::int64_t> commas;

    explicit Split(const QByteArray &bytes)
    {
        const char *begin = bytes.constData();
        const char *end = begin + bytes.size();
        int parts = partsFor(bytes.size() / 8);
        cuts.assign(static_cast<std::size_t>(parts) + 1, end);
        cuts[0] = begin;
        for (int p = 1; p < parts; ++p) {
            const char *guess = std::max(cuts[static_cast<std::size_t>(p) - 1], begin + (end - begin) * p / parts);
            const void *comma = std::memchr(guess, ',', static_cast<std::size_t>(end - guess));
            if (!comma) {
                // No field starts after the guess (a last field longer than a
                // part): the part before holds the rest, the last field
                // included, and no empty part follows it to claim that field.
                parts = p;
                cuts.resize(static_cast<std::size_t>(parts) + 1);
                break;
            }
            cuts[static_cast<std::size_t>(p)] = static_cast<const char *>(comma) + 1;
        }
        commas.assign(static_cast<std::size_t>(parts), 0);
        inParts(parts, [this](int p) {
            const auto i = static_cast<std::size_t>(p);
            commas[i] = commasIn(cuts[i], cuts[i + 1]);
        });
    }
    int parts() const { return static_cast<int>(commas.size()); }
    std::int64_t fields() const
    {
        std::int64_t total = 0;
        for (std::int64_t c : commas)
            total += c;
        return total + 1;
    }
};

// The bytes the samples of rows 1..rows, columns 0..n take in a record (each
// number and its comma), from rows spread evenly over the log, with a margin
// of a sixty-fourth: enough for the record to be written into one block of
// about its own size.
std::int64_t spreadSampleBytes(const VArray2D<double> &log, std::int64_t n, std::int64_t rows)
{
    constexpr std::int64_t Probes = 4096;
    const std::int64_t probes = std::min(rows, Probes);
    char scratch[NumberText::MaxChars];
    std::int64_t bytes = 0;
    for (std::int64_t i = 0; i < probes; ++i) {
        // The middle row of each of `probes` equal stretches.
        const std::int64_t r = 1 + (2 * i + 1) * rows / (2 * probes);
        for (std::int64_t c = 0; c <= n; ++c)
            bytes += static_cast<std::int64_t>(recordNumber(scratch, log.at(r, c))) + 1;
    }
    const std::int64_t estimate = static_cast<std::int64_t>(static_cast<double>(bytes) * static_cast<double>(rows)
                                                            / static_cast<double>(probes));
    return estimate + estimate / 64;
}

} // namespace

std::int64_t LogModelRecord::estimatedSampleBytes(const VArray2D<double> &log, double curveCount, double rowCount)
{
    if (!(curveCount > 0) || !(rowCount > 0) || !std::isfinite(curveCount) || !std::isfinite(rowCount))
        return 0;
    const auto n = static_cast<std::int64_t>(std::trunc(curveCount));
    const auto rows = static_cast<std::int64_t>(std::trunc(rowCount));
    if (log.colUbound() < n || log.rowUbound() < rows)
        return 0;
    return spreadSampleBytes(log, n, rows);
}

QByteArray LogModelRecord::encode(const LogModel &model)
{
    return encode(model, model.names, model.units, model.log);
}

QByteArray LogModelRecord::encode(const LogModel &model, const VArray<QString> &names, const VArray<QString> &units,
                                  const VArray2D<double> &log, QByteArray &&into)
{
    // The loops run while the counter is not above the stored counts.
    const double curveCount = model.lasData[LASSlot::CurveCount];
    const bool withLog = curveCount > 0;
    const std::int64_t n = withLog ? static_cast<std::int64_t>(std::trunc(curveCount)) : 0;
    const double rowCount = model.lasData[LASSlot::RowCount];
    const std::int64_t rows = withLog && rowCount > 0 ? static_cast<std::int64_t>(std::trunc(rowCount)) : 0;
    if (withLog && (names.ubound() < n || units.ubound() < n || log.colUbound() < n || log.rowUbound() < rows))
        throw VFailure(VFailure::Kind::OutOfBounds, "the loaded log is smaller than its counts");

    // Room for the samples, estimated from rows spread over the whole log (a
    // log's first rows are often narrower or wider than the rest: missing
    // readings, shallower depths), plus a margin.
    const std::int64_t sampleBytes = withLog && rows > 0 ? spreadSampleBytes(log, n, rows) : 0;
    Writer w(8192);

    w.text(Tag);
    w.comma();
    w.text(model.unitWord);
    for (int t = LogModel::WellName; t <= LogModel::Zone; ++t) {
        w.comma();
        w.text(model.texts[static_cast<std::size_t>(t)]);
    }
    w.comma();
    w.number(model.kbElev);
    w.comma();
    w.text(model.texts[LogModel::Date]);
    w.comma();
    w.text(model.texts[LogModel::Comments]);
    for (double v : model.parameters) {
        w.comma();
        w.number(v);
    }
    for (int k = 0; k < LogModel::ColumnCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        w.comma();
        w.number(model.top[i]);
        w.comma();
        w.number(model.bottom[i]);
        w.comma();
        w.number(model.rw[i]);
    }
    for (double v : model.lasData) {
        w.comma();
        w.number(v);
    }
    if (withLog) {
        for (std::int64_t j = 0; j <= n; ++j) {
            w.comma();
            w.text(names(j));
        }
        for (std::int64_t j = 0; j <= n; ++j) {
            w.comma();
            w.text(units(j));
        }
        w.comma();
    }
    const QByteArray head = w.take();
    QByteArray out = std::move(into);
    out.resize(0);
    if (!withLog || rows == 0) {
        out.append(head);
        if (out.endsWith(',') && withLog)
            out.chop(1);
        return out;
    }

    // The samples in chunks of rows: a wave of chunks is written side by side,
    // each ending in a comma, then copied to its place in the record, so the
    // samples are held about once (the record and one wave) rather than
    // twice.
    const std::int64_t width = log.cols();
    const double *data = log.data();
    const int parts = partsFor(rows * (n + 1));
    const std::int64_t chunks = std::min<std::int64_t>(rows, static_cast<std::int64_t>(parts) * ChunksPerPart);
    const qsizetype headBytes = head.size();
    const qsizetype room = headBytes + static_cast<qsizetype>(sampleBytes) + (1 << 16);
    if (out.capacity() < room) {
        // Too small: that memory goes (its pages back to the system) before
        // a block of the record's size is had.
        RecordMemory::discard(std::move(out));
        out.reserve(room);
    }
    out.append(head);
    MemoryTuning::prefault(out.data() + out.size(), static_cast<std::size_t>(out.capacity() - out.size()));
    // Each part's piece is had here, once, and serves every wave: the same
    // memory from save to save, not a block of each worker's own.
    const std::int64_t pieceBytes = sampleBytes * (rows / chunks + 1) / rows + 1024;
    std::vector<QByteArray> pieces(static_cast<std::size_t>(parts));
    for (QByteArray &piece : pieces)
        piece.reserve(static_cast<qsizetype>(pieceBytes));
    for (std::int64_t wave = 0; wave < chunks; wave += parts) {
        const int inWave = static_cast<int>(std::min<std::int64_t>(parts, chunks - wave));
        inParts(inWave, [&](int p) {
            const std::int64_t chunk = wave + p;
            const std::int64_t first = 1 + rows * chunk / chunks;
            const std::int64_t last = rows * (chunk + 1) / chunks;
            Writer piece(sampleBytes * (last - first + 1) / rows + 1024, std::move(pieces[static_cast<std::size_t>(p)]));
            for (std::int64_t r = first; r <= last; ++r) {
                const double *row = data + r * width;
                for (std::int64_t c = 0; c <= n; ++c)
                    piece.numberComma(row[c]);
            }
            pieces[static_cast<std::size_t>(p)] = piece.take();
        });
        std::vector<qsizetype> offsets(static_cast<std::size_t>(inWave) + 1, out.size());
        for (int p = 0; p < inWave; ++p)
            offsets[static_cast<std::size_t>(p) + 1] = offsets[static_cast<std::size_t>(p)]
                                                       + pieces[static_cast<std::size_t>(p)].size();
        if (offsets.back() > out.capacity()) {
            // The rows so far are wider than estimated: room for the rest at
            // their width, asked for once rather than doubling as it goes.
            const double done = static_cast<double>(rows * (wave + inWave) / chunks);
            const double written = static_cast<double>(offsets.back() - headBytes);
            const auto room = static_cast<qsizetype>(static_cast<double>(headBytes) + written * (rows / done) * 1.02)
                              + (1 << 16);
            const qsizetype before = out.size();
            out.reserve(std::max<qsizetype>(room, offsets.back()));
            MemoryTuning::prefault(out.data() + before, static_cast<std::size_t>(out.capacity() - before));
        }
        out.resize(offsets.back());
        char *to = out.data();
        inParts(inWave, [&](int p) {
            const auto i = static_cast<std::size_t>(p);
            std::memcpy(to + offsets[i], pieces[i].constData(), static_cast<std::size_t>(pieces[i].size()));
            pieces[i].resize(0);
        });
    }
    // No comma after the last field.
    out.chop(1);
    return out;
}

struct LogModelRecord::Reading::State
{
    Decoded::Status status = Decoded::Status::Damaged;
    QString detail;
    LogModel model;
    bool taken = false;
    // Where the samples are read from, and how they are split: parts[p] reads
    // from cuts[p] to cuts[p + 1], its first field being sample starts[p].
    std::int64_t width = 0;
    std::int64_t total = 0;
    int parts = 1;
    std::vector<const char *> cuts;
    std::vector<std::int64_t> starts;
    std::unique_ptr<Parts> runner;
    // Samples beyond the range of a double, by part and column (room had
    // before the read, so that the read asks for none): how many, and the
    // first by its index among the samples and its field. After the read,
    // part 0's entries hold the whole log's.
    struct BeyondRange
    {
        std::int64_t count = 0;
        std::int64_t first = 0;
        const char *text = nullptr;
        std::size_t size = 0;
    };
    std::vector<std::vector<BeyondRange>> beyondRange;
    QStringList names; // for the notice
};

namespace {

// Reads and checks everything of a record but its samples into s.
void readAllButSamples(LogModelRecord::Reading::State &s, const QByteArray &bytes)
{
    using Decoded = LogModelRecord::Decoded;
    constexpr int HeaderFields = LogModelRecord::HeaderFields;
    auto refuse = [&s](const QString &detail) {
        s.status = Decoded::Status::Damaged;
        s.detail = detail;
        s.model = LogModel();
    };

    Fields fields(bytes);
    const Fields::Field tag = fields.next();
    if (QByteArray::fromRawData(tag.data, static_cast<qsizetype>(tag.size)) != LogModelRecord::Tag.toLatin1()) {
        s.status = Decoded::Status::WrongVersion;
        s.detail = QStringLiteral("not a JRW_2 record");
        return;
    }
    const Split split(bytes);
    const std::int64_t fieldCount = split.fields();
    if (fieldCount < HeaderFields)
        return refuse(QStringLiteral("%1 fields where at least %2 are needed").arg(fieldCount).arg(HeaderFields));

    LogModel &m = s.model;
    // The model's numbers, leniently as stored; one beyond the range of a
    // double is damage (read leniently it would be the largest double or 0).
    // The refusal names the first such field by its place in the record.
    QString beyondRange;
    int beyondRangeField = 0;
    int at = 0; // index of the field read next
    auto number = [&](const Fields::Field &f) {
        if (beyondRange.isEmpty() && NumberText::beyondRange(f.data, f.size)) {
            beyondRange = QString::fromUtf8(f.data, static_cast<qsizetype>(f.size));
            beyondRangeField = at;
        }
        ++at;
        return NumberText::val(f.data, f.size);
    };
    auto text = [&] {
        ++at;
        return fields.text();
    };
    at = 1; // after the tag
    m.unitWord = text();
    for (int t = LogModel::WellName; t <= LogModel::Zone; ++t)
        m.texts[static_cast<std::size_t>(t)] = text();
    m.kbElev = number(fields.next());
    m.texts[LogModel::Date] = text();
    m.texts[LogModel::Comments] = text();
    for (double &v : m.parameters)
        v = number(fields.next());
    for (int k = 0; k < LogModel::ColumnCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        for (double *target : {&m.top[i], &m.bottom[i], &m.rw[i]})
            *target = number(fields.next());
    }
    for (double &v : m.lasData)
        v = number(fields.next());
    // Counted from 1, the tag being field 1, as the pressure model's refusal
    // counts its fields.
    if (!beyondRange.isEmpty())
        return refuse(QStringLiteral("field %1 holds %2, a number beyond the range of a double")
                          .arg(beyondRangeField + 1)
                          .arg(VisibleText::quoted(beyondRange)));

    // The counts decide how much is read and allocated: check them first.
    const double curveCount = m.lasData[LASSlot::CurveCount];
    const double rowCount = m.lasData[LASSlot::RowCount];
    if (!std::isfinite(curveCount) || !isWhole(rowCount))
        return refuse(QStringLiteral("the curve or row count is not a whole number"));
    if (!(curveCount > 0)) {
        if (rowCount != 0)
            return refuse(QStringLiteral("log rows without curves"));
        // The shape an emptied log has everywhere else, had here so that
        // putting the model in place asks for nothing.
        m.names = VArray<QString>(0);
        m.units = VArray<QString>(0);
        m.log.reset(0, 0);
        s.status = Decoded::Status::Ok;
        return;
    }
    if (!isWhole(curveCount) || curveCount > MaxCurves || rowCount < 0)
        return refuse(QStringLiteral("the curve or row count is out of range"));
    const auto n = static_cast<std::int64_t>(curveCount);
    const double needed = HeaderFields + static_cast<double>(n + 1) * (rowCount + 2);
    if (needed > static_cast<double>(fieldCount))
        return refuse(QStringLiteral("%1 fields where the log needs %2").arg(fieldCount).arg(NumberText::str(needed)));
    const auto rows = static_cast<std::int64_t>(rowCount);
    for (int index = LASSlot::DepthColumn; index <= LASSlot::NmrPermColumn; ++index) {
        const double column = m.lasData[static_cast<std::size_t>(index)];
        if (column != Unassigned && !(isWhole(column) && column >= 0 && column <= curveCount))
            return refuse(QStringLiteral("curve assignment %1 names no column of the log").arg(index));
    }
    if (m.lasData[LASSlot::NeutronColumn] != Unassigned) {
        const double matrix = m.lasData[LASSlot::NeutronMatrix];
        if (!std::isfinite(matrix) || (std::trunc(matrix) != 0 && std::trunc(matrix) != 1))
            return refuse(QStringLiteral("the neutron matrix is neither sandstone nor limestone"));
    }

    m.curves = n;
    m.rows = rows;
    m.names = VArray<QString>(n);
    m.units = VArray<QString>(n);
    for (std::int64_t j = 0; j <= n; ++j)
        m.names(j) = WellTextEscape::unescape(fields.text());
    for (std::int64_t j = 0; j <= n; ++j)
        m.units(j) = WellTextEscape::unescape(fields.text());
    s.width = n + 1;
    s.total = rows * s.width;
    s.names = QStringList(m.names.vec().begin(), m.names.vec().end());

    // Sample k of the record is element width + k of the log (row 0 holds
    // none). The samples are read in the parts of the split from the one the
    // first sample lies in; each part's first sample follows from the commas
    // counted before it.
    const char *first = fields.position();
    int q = 0;
    while (q + 1 < split.parts() && split.cuts[static_cast<std::size_t>(q) + 1] <= first)
        ++q;
    s.parts = split.parts() - q;
    s.runner = std::make_unique<Parts>(s.parts);
    s.beyondRange.assign(static_cast<std::size_t>(s.parts),
                         std::vector<LogModelRecord::Reading::State::BeyondRange>(static_cast<std::size_t>(s.width)));
    s.cuts.assign(split.cuts.begin() + q, split.cuts.end());
    s.cuts[0] = first;
    s.starts.assign(static_cast<std::size_t>(s.parts) + 1, 0);
    s.starts[1] = split.commas[static_cast<std::size_t>(q)] - commasIn(split.cuts[static_cast<std::size_t>(q)], first);
    for (int p = 1; p < s.parts; ++p)
        s.starts[static_cast<std::size_t>(p) + 1] =
            s.starts[static_cast<std::size_t>(p)] + split.commas[static_cast<std::size_t>(q + p)];
    s.status = Decoded::Status::Ok;
}

} // namespace

LogModelRecord::Reading::Reading(const QByteArray &bytes) : m_state(std::make_unique<State>())
{
    readAllButSamples(*m_state, bytes);
}

LogModelRecord::Reading::~Reading() = default;

LogModelRecord::Decoded::Status LogModelRecord::Reading::status() const { return m_state->status; }

QString LogModelRecord::Reading::detail() const { return m_state->detail; }

const LogModel &LogModelRecord::Reading::fields() const { return m_state->model; }

LogModel LogModelRecord::Reading::takeModel(VArray2D<double> &replaced)
{
    State &s = *m_state;
    if (s.status != Decoded::Status::Ok || s.taken)
        throw VFailure(VFailure::Kind::Other, "no checked log model to take");
    LogModel &m = s.model;
    if (!m.hasLog()) {
        s.taken = true;
        return std::move(m);
    }

    // Every sample below is written. The replaced log's memory is taken where
    // it fits, its row 0 cleared as a new array's is; otherwise the pages of a
    // new block are mapped in one request. Only that request can fail, and it
    // comes before the replaced log is touched.
    const auto size = static_cast<std::size_t>((m.rows + 1) * s.width);
    const bool reuse = replaced.capacity() >= size && replaced.capacity() - size <= size / 4;
    std::vector<double> items;
    if (!reuse)
        MemoryTuning::reserveMapped(items, size);
    // From here on nothing asks for memory: the vector grows within its room.
    if (reuse)
        items = replaced.release();
    items.resize(size);
    std::fill(items.begin(), items.begin() + s.width, 0.0);
    m.log.adopt(std::move(items), m.rows, m.curves);

    if (s.total > 0) {
        double *data = m.log.data() + s.width;
        const std::int64_t total = s.total;
        const int parts = s.parts;
        s.runner->run(parts, [&s, data, total, parts](int p) {
            Fields part(s.cuts[static_cast<std::size_t>(p)], s.cuts[static_cast<std::size_t>(p) + 1]);
            std::int64_t k = s.starts[static_cast<std::size_t>(p)];
            auto &beyond = s.beyondRange[static_cast<std::size_t>(p)];
            for (; k < total && !part.atEnd(); ++k) {
                data[k] = part.number();
                if (data[k] == MissingSample::Value) [[unlikely]] {
                    if (const Fields::Field f = part.takeBeyondRange(); f.data) {
                        State::BeyondRange &b = beyond[static_cast<std::size_t>(k % s.width)];
                        if (b.count++ == 0) {
                            b.first = k;
                            b.text = f.data;
                            b.size = f.size;
                        }
                    }
                }
            }
            // An empty last field ends the record without being read: it reads
            // as 0, as in a new array (a reused one holds old samples there).
            if (p == parts - 1)
                std::fill(data + std::min(k, total), data + total, 0.0);
        });
        // The parts lie in record order: the first part that met such a
        // sample in a column holds that column's first.
        auto &all = s.beyondRange[0];
        for (int p = 1; p < parts; ++p) {
            for (std::size_t c = 0; c < all.size(); ++c) {
                const State::BeyondRange &b = s.beyondRange[static_cast<std::size_t>(p)][c];
                if (b.count == 0)
                    continue;
                if (all[c].count == 0)
                    all[c] = b;
                else
                    all[c].count += b.count;
            }
        }
    }
    s.taken = true;
    return std::move(m);
}

QString LogModelRecord::Reading::beyondRangeNotice() const
{
    const State &s = *m_state;
    if (!s.taken || s.beyondRange.empty()
        || std::none_of(s.beyondRange[0].begin(), s.beyondRange[0].end(),
                        [](const State::BeyondRange &b) { return b.count > 0; }))
        return {};
    std::vector<NotNumbersNotice::Column> columns(s.beyondRange[0].size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const State::BeyondRange &b = s.beyondRange[0][c];
        if (b.count == 0)
            continue;
        columns[c].count = b.count;
        // Sample k lies in row 1 + k / width.
        columns[c].place = QStringLiteral("on row %1").arg(1 + b.first / s.width);
        // Enough bytes for the characters shown, cut where a UTF-8 character
        // begins.
        std::size_t bytes = std::min<std::size_t>(b.size, 4 * VisibleText::ShownChars + 4);
        for (int back = 0; back < 3 && bytes < b.size && (static_cast<unsigned char>(b.text[bytes]) & 0xC0) == 0x80;
             ++back)
            --bytes;
        columns[c].quoted = VisibleText::quoted(QString::fromUtf8(b.text, static_cast<qsizetype>(bytes)),
                                                VisibleText::ShownChars, bytes < b.size);
    }
    return NotNumbersNotice::text(
        QStringLiteral("Some values of the stored log are numbers beyond the range of a double and were read as "
                       "missing (%1):")
            .arg(NumberText::str(MissingSample::Value)),
        columns, s.names);
}

LogModelRecord::Decoded LogModelRecord::decode(const QByteArray &bytes)
{
    VArray2D<double> none;
    return decode(bytes, none);
}

LogModelRecord::Decoded LogModelRecord::decode(const QByteArray &bytes, VArray2D<double> &replaced)
{
    Decoded result;
    Reading reading(bytes);
    result.status = reading.status();
    result.detail = reading.detail();
    if (reading.ok()) {
        result.model = reading.takeModel(replaced);
        result.notice = reading.beyondRangeNotice();
    }
    return result;
}

} // namespace sandrill
