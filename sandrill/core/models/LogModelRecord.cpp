#include "sandrill/core/models/LogModelRecord.h"
#include "platform/core/ParallelRows.h"

#include "platform/core/MemoryTuning.h"
#include "platform/core/NumberText.h"
#include "platform/core/VFailure.h"
#include "sandrill/core/globals/LASSlot.h"
#include "sandrill/core/parameters/WellTextEscape.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>
#include <thread>
#include <vector>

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
    explicit Writer(std::int64_t estimate) { m_bytes.resize(std::max<std::int64_t>(estimate, 4096)); }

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
    double number()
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
        return NumberText::val(f.data, f.size);
    }
    QString text()
    {
        const Field f = next();
        return QString::fromUtf8(f.data, static_cast<qsizetype>(f.size));
    }

private:
    const char *m_p;
    const char *m_end;
};

// Splits work on a large log across the cores inside one call: part 0 runs
// here, the others on threads that are joined before this returns.
constexpr std::int64_t ValuesPerPart = 250000;
// Chunks of rows per part in a record's writing (see encode).
constexpr std::int64_t ChunksPerPart = 8;

int partsFor(std::int64_t values)
{
    const auto cores = static_cast<std::int64_t>(ParallelRows::cpus());
    return static_cast<int>(std::clamp<std::int64_t>(values / ValuesPerPart, 1, std::min<std::int64_t>(cores, 8)));
}

// Parts whose thread cannot be started run here; a part's failure (memory
// running out) reaches the caller once every part has ended.
template <class F>
void inParts(int parts, const F &work)
{
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(parts));
    const auto run = [&work, &failures](int p) {
        try {
            work(p);
        } catch (...) {
            failures[static_cast<std::size_t>(p)] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    int started = 1;
    try {
        threads.reserve(static_cast<std::size_t>(parts));
        for (; started < parts; ++started)
            threads.emplace_back(run, started);
    } catch (...) {
    }
    run(0);
    for (int p = started; p < parts; ++p)
        run(p);
    for (std::thread &t : threads)
        t.join();
    for (const std::exception_ptr &failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

bool isWhole(double v) { return std::isfinite(v) && v == std::trunc(v); }

// Commas counted in byte ranges side by side.
std::int64_t countFields(const QByteArray &bytes)
{
    const char *begin = bytes.constData();
    const std::int64_t size = bytes.size();
    const int parts = partsFor(size / 8);
    std::vector<std::int64_t> commas(static_cast<std::size_t>(parts), 0);
    inParts(parts, [&](int p) {
        const char *from = begin + size * p / parts;
        const char *to = begin + size * (p + 1) / parts;
        commas[static_cast<std::size_t>(p)] = std::count(from, to, ',');
    });
    std::int64_t total = 0;
    for (std::int64_t c : commas)
        total += c;
    return total + 1;
}

} // namespace

QByteArray LogModelRecord::encode(const LogModel &model)
{
    return encode(model, model.names, model.units, model.log);
}

QByteArray LogModelRecord::encode(const LogModel &model, const VArray<QString> &names, const VArray<QString> &units,
                                  const VArray2D<double> &log)
{
    // The loops run while the counter is not above the stored counts.
    const double curveCount = model.lasData[LASSlot::CurveCount];
    const bool withLog = curveCount > 0;
    const std::int64_t n = withLog ? static_cast<std::int64_t>(std::trunc(curveCount)) : 0;
    const double rowCount = model.lasData[LASSlot::RowCount];
    const std::int64_t rows = withLog && rowCount > 0 ? static_cast<std::int64_t>(std::trunc(rowCount)) : 0;
    if (withLog && (names.ubound() < n || units.ubound() < n || log.colUbound() < n || log.rowUbound() < rows))
        throw VFailure(VFailure::Kind::OutOfBounds, "the loaded log is smaller than its counts");

    // Room for the samples as wide as the first rows are, plus a margin.
    std::int64_t sampleBytes = 0;
    if (withLog && rows > 0) {
        const std::int64_t probeRows = std::min<std::int64_t>(rows, 64);
        char scratch[NumberText::MaxChars];
        for (std::int64_t r = 1; r <= probeRows; ++r)
            for (std::int64_t c = 0; c <= n; ++c)
                sampleBytes += static_cast<std::int64_t>(recordNumber(scratch, log.at(r, c))) + 1;
        sampleBytes = sampleBytes * rows / probeRows;
        sampleBytes += sampleBytes / 32;
    }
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
    QByteArray head = w.take();
    if (!withLog || rows == 0) {
        if (head.endsWith(',') && withLog)
            head.chop(1);
        return head;
    }

    // The samples in chunks of rows: a wave of chunks is written side by side,
    // each ending in a comma, then copied to its place in the record and let
    // go, so the samples are held about once (the record and one wave) rather
    // than twice.
    const std::int64_t width = log.cols();
    const double *data = log.data();
    const int parts = partsFor(rows * (n + 1));
    const std::int64_t chunks = std::min<std::int64_t>(rows, static_cast<std::int64_t>(parts) * ChunksPerPart);
    QByteArray out = std::move(head);
    out.reserve(out.size() + sampleBytes + (1 << 16));
    MemoryTuning::prefault(out.data() + out.size(), static_cast<std::size_t>(out.capacity() - out.size()));
    std::vector<QByteArray> pieces(static_cast<std::size_t>(parts));
    for (std::int64_t wave = 0; wave < chunks; wave += parts) {
        const int inWave = static_cast<int>(std::min<std::int64_t>(parts, chunks - wave));
        inParts(inWave, [&](int p) {
            const std::int64_t chunk = wave + p;
            const std::int64_t first = 1 + rows * chunk / chunks;
            const std::int64_t last = rows * (chunk + 1) / chunks;
            Writer piece(sampleBytes * (last - first + 1) / rows + 1024);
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
        out.resize(offsets.back());
        char *to = out.data();
        inParts(inWave, [&](int p) {
            const auto i = static_cast<std::size_t>(p);
            std::memcpy(to + offsets[i], pieces[i].constData(), static_cast<std::size_t>(pieces[i].size()));
            pieces[i] = QByteArray();
        });
    }
    // No comma after the last field.
    out.chop(1);
    return out;
}

LogModelRecord::Decoded LogModelRecord::decode(const QByteArray &bytes)
{
    VArray2D<double> none;
    return decode(bytes, none);
}

LogModelRecord::Decoded LogModelRecord::decode(const QByteArray &bytes, VArray2D<double> &replaced)
{
    Decoded result;
    auto refuse = [&result](const QString &detail) {
        result.status = Decoded::Status::Damaged;
        result.detail = detail;
        result.model = LogModel();
        return std::move(result);
    };

    Fields fields(bytes);
    const Fields::Field tag = fields.next();
    if (QByteArray::fromRawData(tag.data, static_cast<qsizetype>(tag.size)) != Tag.toLatin1()) {
        result.status = Decoded::Status::WrongVersion;
        result.detail = QStringLiteral("not a JRW_2 record");
        return result;
    }
    const std::int64_t fieldCount = countFields(bytes);
    if (fieldCount < HeaderFields)
        return refuse(QStringLiteral("%1 fields where at least %2 are needed").arg(fieldCount).arg(HeaderFields));

    LogModel &m = result.model;
    m.unitWord = fields.text();
    for (int t = LogModel::WellName; t <= LogModel::Zone; ++t)
        m.texts[static_cast<std::size_t>(t)] = fields.text();
    m.kbElev = NumberText::val(fields.text());
    m.texts[LogModel::Date] = fields.text();
    m.texts[LogModel::Comments] = fields.text();
    for (double &v : m.parameters) {
        const Fields::Field f = fields.next();
        v = NumberText::val(f.data, f.size);
    }
    for (int k = 0; k < LogModel::ColumnCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        for (double *target : {&m.top[i], &m.bottom[i], &m.rw[i]}) {
            const Fields::Field f = fields.next();
            *target = NumberText::val(f.data, f.size);
        }
    }
    for (double &v : m.lasData) {
        const Fields::Field f = fields.next();
        v = NumberText::val(f.data, f.size);
    }

    // The counts decide how much is read and allocated: check them first.
    const double curveCount = m.lasData[LASSlot::CurveCount];
    const double rowCount = m.lasData[LASSlot::RowCount];
    if (!std::isfinite(curveCount) || !isWhole(rowCount))
        return refuse(QStringLiteral("the curve or row count is not a whole number"));
    if (!(curveCount > 0)) {
        if (rowCount != 0)
            return refuse(QStringLiteral("log rows without curves"));
        result.status = Decoded::Status::Ok;
        return result;
    }
    if (!isWhole(curveCount) || curveCount > MaxCurves || rowCount < 0)
        return refuse(QStringLiteral("the curve or row count is out of range"));
    const auto n = static_cast<std::int64_t>(curveCount);
    const double needed = HeaderFields + static_cast<double>(n + 1) * (rowCount + 2);
    if (needed > static_cast<double>(fieldCount))
        return refuse(QStringLiteral("%1 fields where the log needs %2").arg(fieldCount).arg(needed, 0, 'f', 0));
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
    const std::int64_t width = n + 1;
    const std::int64_t total = rows * width;
    {
        // Every sample below is written. The replaced log's memory is taken
        // where it fits, its row 0 cleared as a new array's is; otherwise the
        // pages of a new block are mapped in one request.
        const auto size = static_cast<std::size_t>((rows + 1) * width);
        std::vector<double> items;
        if (replaced.capacity() >= size && replaced.capacity() - size <= size / 4) {
            items = replaced.release();
            items.resize(size);
            std::fill(items.begin(), items.begin() + width, 0.0);
        } else {
            MemoryTuning::reserveMapped(items, size);
            items.resize(size);
        }
        m.log.adopt(std::move(items), rows, n);
    }
    if (total > 0) {
        // Sample k of the record is element width + k of the log (row 0 holds
        // none). The rest of the record is cut into parts at commas; a first
        // pass counts each part's fields, so every part knows where it starts.
        double *data = m.log.data() + width;
        const char *begin = fields.position();
        const char *end = bytes.constData() + bytes.size();
        const int parts = partsFor(total);
        std::vector<const char *> cuts(static_cast<std::size_t>(parts) + 1, end);
        cuts[0] = begin;
        for (int p = 1; p < parts; ++p) {
            const char *guess = std::max(cuts[static_cast<std::size_t>(p) - 1], begin + (end - begin) * p / parts);
            const void *comma = std::memchr(guess, ',', static_cast<std::size_t>(end - guess));
            cuts[static_cast<std::size_t>(p)] = comma ? static_cast<const char *>(comma) + 1 : end;
        }
        std::vector<std::int64_t> starts(static_cast<std::size_t>(parts) + 1, 0);
        inParts(parts, [&](int p) {
            const char *from = cuts[static_cast<std::size_t>(p)];
            const char *to = cuts[static_cast<std::size_t>(p) + 1];
            starts[static_cast<std::size_t>(p) + 1] = std::count(from, to, ',');
        });
        for (int p = 1; p <= parts; ++p)
            starts[static_cast<std::size_t>(p)] += starts[static_cast<std::size_t>(p) - 1];
        inParts(parts, [&](int p) {
            Fields part(cuts[static_cast<std::size_t>(p)], cuts[static_cast<std::size_t>(p) + 1]);
            std::int64_t k = starts[static_cast<std::size_t>(p)];
            for (; k < total && !part.atEnd(); ++k)
                data[k] = part.number();
            // An empty last field ends the record without being read: it reads
            // as 0, as in a new array (a reused one holds old samples there).
            if (p == parts - 1)
                std::fill(data + std::min(k, total), data + total, 0.0);
        });
    }
    result.status = Decoded::Status::Ok;
    return result;
}

} // namespace sandrill
