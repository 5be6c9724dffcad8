// Writes the example files a newcomer tries both programs on: a LAS log, a
// workbook log of a neighbouring well, a pressure workbook and a tools
// database with a producer and an observation well. Everything is computed
// here from a made-up field with fixed seeds, so every run writes the same
// values.
//
//   make_examples <output folder>

#include "platform/core/NumberText.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/core/SqliteStatement.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr double Null = -999.25;

// Own transforms of the generator's raw output: the standard distributions
// may differ between library versions, and the files must not.
class Noise
{
public:
    explicit Noise(std::uint64_t seed) : m_gen(seed) {}
    double uniform() { return double(m_gen() >> 11) * 0x1.0p-53; }
    double gauss()
    {
        const double u = std::max(uniform(), 1e-300), v = uniform();
        return std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v);
    }
    // n values of unit spread that change over about `width` samples.
    std::vector<double> slow(std::size_t n, int width)
    {
        std::vector<double> white(n + 2 * width);
        for (double &w : white)
            w = gauss();
        std::vector<double> out(n);
        double sum2 = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double s = 0;
            for (int k = 0; k < 2 * width; ++k)
                s += white[i + k];
            out[i] = s;
            sum2 += s * s;
        }
        const double rms = std::sqrt(sum2 / double(n));
        for (double &v : out)
            v /= rms;
        return out;
    }

private:
    std::mt19937_64 m_gen;
};

// Centred running mean over `rows` samples (odd), shorter at the ends: the
// tool sees a few feet of rock at once.
std::vector<double> smoothed(const std::vector<double> &v, int rows)
{
    const int half = rows / 2;
    const int n = int(v.size());
    std::vector<double> out(v.size());
    for (int i = 0; i < n; ++i) {
        double s = 0;
        int c = 0;
        for (int k = std::max(0, i - half); k <= std::min(n - 1, i + half); ++k, ++c)
            s += v[k];
        out[i] = s / c;
    }
    return out;
}

double rounded(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

// ---------------------------------------------------------------- the logs

struct Sand
{
    double top, base;
    double porosity;   // of the clean sand
    double shale;      // shale volume at the base
    double fining;     // extra shale volume at the top (bell-shaped gamma ray)
    double gasOil;     // level contacts: gas above gasOil, oil above oilWater, water below
    double oilWater;
};

struct Stringer
{
    double top, base;
};

struct WellLog
{
    QString name;
    double first, last, step;
    double shift; // depth of this well's beds below those of the field's model
    std::uint64_t seed;
};

// The field's formation water: its resistivity at the bottom-hole temperature,
// as the LAS header gives both. The sands follow Archie with the a, m and n
// Sandrill starts with, so that its apparent Rw reads this value in a clean
// water sand.
constexpr double FormationRw = 0.045; // ohm.m
constexpr double BottomHoleF = 168;
constexpr double ArchieA = 0.62, ArchieM = 2.15, ArchieN = 2;

// The gradient (psi/ft) of that water, by the relations Sandrill uses: Rw =
// (400000 / (T C))^0.88 with C in ppm NaCl, and the brine's density in lb/ft3
// 62.368 + 0.41643 S + 0.00224483 S^2 with S in weight percent, over fresh
// water's 62.368 lb/ft3 and 0.433 psi/ft.
double brineGradient()
{
    const double ppm = 400000 / (BottomHoleF * std::pow(FormationRw, 1 / 0.88));
    const double s = ppm / 10000;
    return 0.433 * (62.368 + 0.41643 * s + 0.00224483 * s * s) / 62.368;
}

// The field's beds, at the depths of Ridgeback-12. The contacts are level
// surfaces, so a well where the beds lie deeper meets them higher in a sand.
const std::vector<Sand> &sands()
{
    static const std::vector<Sand> s = {
        {5085, 5118, 0.22, 0.12, 0.10, 0, 0},          // water
        {5210, 5228, 0.18, 0.28, 0.05, 0, 0},          // shaly, water
        {5335, 5372, 0.24, 0.08, 0.15, 5335, 5358},    // oil above 5358
        {5470, 5598, 0.26, 0.05, 0.12, 5560, 5650},    // main sand: gas, then oil
        {5604, 5700, 0.25, 0.07, 0.05, 5560, 5650},    // below a thin shale break: oil, then water
        {5905, 5940, 0.21, 0.10, 0.08, 5960, 5960},    // gas
        {6060, 6110, 0.23, 0.10, 0.10, 0, 0},          // water
        {6260, 6300, 0.20, 0.15, 0.12, 0, 0},          // water
    };
    return s;
}

const std::vector<Stringer> &stringers()
{
    static const std::vector<Stringer> s = {{5812, 5816}, {6180, 6183}};
    return s;
}

// A caved shale: low density, high neutron, the sonic skipping cycles.
constexpr double WashoutTop = 5700, WashoutBase = 5712;

struct Curves
{
    std::vector<double> depth, gr, sp, dt, ild, rhob, nphi;
};

Curves makeLog(const WellLog &well)
{
    const std::size_t n = std::size_t(std::llround((well.last - well.first) / well.step)) + 1;
    Noise noise(well.seed);
    const std::vector<double> shaleVar = noise.slow(n, 40), phiVar = noise.slow(n, 12), spDrift = noise.slow(n, 200);

    std::vector<double> vsh(n, 1.0), phi(n, 0.0), sw(n, 1.0), hcDensity(n, 0.0), hcIndex(n, 1.0), lime(n, 0.0),
        washout(n, 0.0);
    Curves c;
    c.depth.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double d = well.first + well.step * double(i);
        c.depth[i] = d;
        const double model = d - well.shift; // the depth in the field's model
        for (const Sand &s : sands()) {
            if (model < s.top || model >= s.base)
                continue;
            const double up = (s.base - model) / (s.base - s.top); // 0 at the base, 1 at the top
            vsh[i] = std::clamp(s.shale + s.fining * up + 0.03 * shaleVar[i], 0.02, 0.6);
            phi[i] = std::clamp(s.porosity * (1 - vsh[i]) + 0.015 * phiVar[i], 0.05, 0.34);
            if (d < s.gasOil) {
                sw[i] = 0.16;
                hcDensity[i] = 0.15;
                hcIndex[i] = 0.12;
            } else if (d < s.oilWater) {
                // Water rises towards the contact over a few feet.
                sw[i] = 0.22 + 0.78 * std::exp(-(s.oilWater - d) / 5.0);
                hcDensity[i] = 0.78;
                hcIndex[i] = 0.95;
            }
        }
        for (const Stringer &s : stringers())
            if (model >= s.top && model < s.base)
                lime[i] = 1;
        if (model >= WashoutTop && model < WashoutBase)
            washout[i] = std::sin(M_PI * (model - WashoutTop) / (WashoutBase - WashoutTop));
    }

    std::vector<double> gr(n), sp(n), dt(n), logRt(n), rhob(n), nphi(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double below = c.depth[i] - 5000; // compaction with depth
        const double grShale = 108 + 7 * shaleVar[i];
        const double dtShale = 104 - 0.006 * below;
        const double rhoShale = 2.43 + 0.00007 * below;
        const double nShale = 0.37 - 0.00002 * below;
        const double rShale = 2.1 + 0.0006 * below;
        const double sand = 1 - vsh[i];
        // The mud filtrate pushes some of the oil or gas away from the wall.
        const double sxo = 1 - (hcIndex[i] < 0.5 ? 0.45 : 0.35) * (1 - sw[i]);
        const double p = phi[i];

        gr[i] = 22 + vsh[i] * (grShale - 22);
        const double fluidRho = sxo * 1.05 + (1 - sxo) * hcDensity[i];
        rhob[i] = sand * (p * fluidRho + (1 - p) * 2.65) + vsh[i] * rhoShale;
        nphi[i] = sand * p * (sxo + (1 - sxo) * hcIndex[i]) + vsh[i] * nShale;
        const double gasSlowness = hcIndex[i] < 0.5 ? 1.35 : 1.0;
        dt[i] = sand * (p * 189 * (sxo + (1 - sxo) * gasSlowness) + (1 - p) * 55.5) + vsh[i] * dtShale;
        const double conductivity =
            sand * std::pow(p, ArchieM) * std::pow(sw[i], ArchieN) / (ArchieA * FormationRw) + vsh[i] / rShale;
        logRt[i] = std::log10(1 / conductivity);
        const double ssp = -72 * (hcIndex[i] < 1 ? 0.8 : 1.0);
        sp[i] = -14 + 4 * spDrift[i] + sand * ssp;

        if (lime[i] > 0) {
            gr[i] = 18;
            rhob[i] = 2.69;
            nphi[i] = 0.03;
            dt[i] = 49;
            logRt[i] = std::log10(180.0);
            sp[i] = -14 + 4 * spDrift[i] - 6;
        }
        if (washout[i] > 0) {
            rhob[i] -= 0.35 * washout[i];
            nphi[i] += 0.10 * washout[i];
            dt[i] += 12 * washout[i];
        }
    }

    // What the tools read: smeared over their vertical resolution, then their own noise.
    gr = smoothed(gr, 5);
    sp = smoothed(sp, 17);
    dt = smoothed(dt, 5);
    logRt = smoothed(logRt, 9);
    rhob = smoothed(rhob, 3);
    nphi = smoothed(nphi, 5);
    c.gr.resize(n);
    c.sp.resize(n);
    c.dt.resize(n);
    c.ild.resize(n);
    c.rhob.resize(n);
    c.nphi.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        c.gr[i] = rounded(std::max(5.0, gr[i] + 2.5 * noise.gauss()), 2);
        c.sp[i] = rounded(sp[i] + 0.3 * noise.gauss(), 2);
        c.dt[i] = rounded(dt[i] + 0.8 * noise.gauss(), 2);
        c.ild[i] = rounded(std::pow(10.0, logRt[i]) * (1 + 0.02 * noise.gauss()), 4);
        c.rhob[i] = rounded(rhob[i] + 0.008 * noise.gauss(), 4);
        c.nphi[i] = rounded(std::max(0.0, nphi[i] + 0.005 * noise.gauss()), 4);
    }
    return c;
}

std::size_t rowAt(const Curves &c, double depth)
{
    return std::size_t(std::llround((depth - c.depth.front()) / (c.depth[1] - c.depth[0])));
}

const QStringList CurveNames = {"DEPT", "GR", "SP", "DT", "ILD", "RHOB", "NPHI"};
const QStringList CurveUnits = {"FT", "GAPI", "MV", "US/FT", "OHMM", "G/C3", "V/V"};
const QStringList CurveTexts = {"DEPTH", "GAMMA RAY", "SPONTANEOUS POTENTIAL", "SONIC TRANSIT TIME",
                                "DEEP INDUCTION RESISTIVITY", "BULK DENSITY", "NEUTRON POROSITY (SANDSTONE)"};
const int CurveDecimals[] = {1, 2, 2, 2, 4, 4, 4};

bool writeText(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

bool writeLas(const QString &path)
{
    const WellLog well{QStringLiteral("Ridgeback-12"), 5000, 6500, 0.5, 0, 1201};
    Curves c = makeLog(well);
    const std::size_t n = c.depth.size();
    std::vector<std::vector<QString>> cells(n, std::vector<QString>(7));
    const std::vector<double> *columns[] = {&c.depth, &c.gr, &c.sp, &c.dt, &c.ild, &c.rhob, &c.nphi};
    for (std::size_t i = 0; i < n; ++i)
        for (int k = 0; k < 7; ++k)
            cells[i][k] = QString::number((*columns[k])[i], 'f', CurveDecimals[k]);
    // The density and neutron pads sit above the bottom of the tool string: no reading over the last feet.
    for (std::size_t i = rowAt(c, 6491); i < n; ++i)
        cells[i][5] = cells[i][6] = QString::number(Null, 'f', 4);
    // Cycle skips in the caved shale and a short telemetry dropout, as the recorder wrote them.
    for (double d : {5706.5, 5707.0, 5708.5})
        cells[rowAt(c, d)][3] = QStringLiteral("NaN");
    for (double d : {5921.0, 5921.5})
        cells[rowAt(c, d)][4] = QStringLiteral("NaN");

    QByteArray out;
    auto line = [&out](const QString &text) { out += text.toLatin1() + "\r\n"; };
    auto item = [&](const char *mnem, const QString &unit, const QString &value, const QString &text) {
        line(QStringLiteral(" %1.%2 %3 : %4")
                 .arg(QString::fromLatin1(mnem).leftJustified(4), unit.leftJustified(8), value.rightJustified(22),
                      text));
    };
    line(QStringLiteral("~VERSION INFORMATION"));
    item("VERS", {}, QStringLiteral("2.0"), QStringLiteral("CWLS LOG ASCII STANDARD - VERSION 2.0"));
    item("WRAP", {}, QStringLiteral("NO"), QStringLiteral("ONE LINE PER DEPTH STEP"));
    line(QStringLiteral("~WELL INFORMATION"));
    line(QStringLiteral("#MNEM.UNIT                      DATA : DESCRIPTION"));
    item("STRT", QStringLiteral("FT"), QStringLiteral("5000.0"), QStringLiteral("START DEPTH"));
    item("STOP", QStringLiteral("FT"), QStringLiteral("6500.0"), QStringLiteral("STOP DEPTH"));
    item("STEP", QStringLiteral("FT"), QStringLiteral("0.5"), QStringLiteral("STEP"));
    item("NULL", {}, QStringLiteral("-999.25"), QStringLiteral("NULL VALUE"));
    item("COMP", {}, QStringLiteral("RIDGEBACK OPERATING"), QStringLiteral("COMPANY"));
    item("WELL", {}, well.name, QStringLiteral("WELL"));
    item("FLD", {}, QStringLiteral("RIDGEBACK"), QStringLiteral("FIELD"));
    item("LOC", {}, QStringLiteral("SEC 12 BLOCK 4"), QStringLiteral("LOCATION"));
    item("CTRY", {}, QStringLiteral("EXAMPLE"), QStringLiteral("COUNTRY"));
    item("DATE", {}, QStringLiteral("2024-02-12"), QStringLiteral("LOG DATE"));
    line(QStringLiteral("~CURVE INFORMATION"));
    line(QStringLiteral("#MNEM.UNIT   : DESCRIPTION"));
    for (int k = 0; k < 7; ++k)
        line(QStringLiteral(" %1.%2 : %3")
                 .arg(CurveNames[k].leftJustified(4), CurveUnits[k].leftJustified(7), CurveTexts[k]));
    line(QStringLiteral("~PARAMETER INFORMATION"));
    item("BHT", QStringLiteral("DEGF"), QString::number(BottomHoleF), QStringLiteral("BOTTOM HOLE TEMPERATURE"));
    item("RW", QStringLiteral("OHMM"), QString::number(FormationRw),
         QStringLiteral("FORMATION WATER RESISTIVITY AT BHT"));
    item("RMF", QStringLiteral("OHMM"), QStringLiteral("0.35"), QStringLiteral("MUD FILTRATE RESISTIVITY AT 75 DEGF"));
    item("KB", QStringLiteral("FT"), QStringLiteral("42"), QStringLiteral("KELLY BUSHING ABOVE GROUND"));
    line(QStringLiteral("~OTHER"));
    line(QStringLiteral(" Example data computed from a made-up field; not a real well."));
    QString header = QStringLiteral("~A");
    for (const QString &name : CurveNames)
        header += QLatin1Char(' ') + name.rightJustified(10);
    line(header);
    for (std::size_t i = 0; i < n; ++i) {
        QString row;
        for (int k = 0; k < 7; ++k)
            row += (k ? QStringLiteral(" ") : QString()) + cells[i][k].rightJustified(k ? 10 : 9);
        line(QStringLiteral(" ") + row);
    }
    return writeText(path, out);
}

// --------------------------------------------------------------- workbooks

// A cell of a sheet: a number, a text, or nothing.
struct Cell
{
    enum Kind { Empty, Number, Text } kind = Empty;
    double number = 0;
    QString text;
    bool bold = false;
    static Cell num(double v) { return {Number, v, {}, false}; }
    static Cell str(const QString &t, bool bold = false) { return {Text, 0, t, bold}; }
};
using Sheet = std::vector<std::vector<Cell>>; // rows from 1, columns from A

QString columnLetters(int column)
{
    QString s;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        s.prepend(QChar(char16_t(u'A' + (c - 1) % 26)));
    return s;
}

QString xmlEscaped(const QString &t) { return t.toHtmlEscaped(); }

QByteArray sheetXml(const Sheet &sheet, int frozenRows, const std::vector<double> &widths)
{
    QString x = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">");
    x += QStringLiteral("<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">");
    if (frozenRows > 0)
        x += QStringLiteral("<pane ySplit=\"%1\" topLeftCell=\"A%2\" activePane=\"bottomLeft\" state=\"frozen\"/>")
                 .arg(frozenRows)
                 .arg(frozenRows + 1);
    x += QStringLiteral("</sheetView></sheetViews>");
    if (!widths.empty()) {
        x += QStringLiteral("<cols>");
        for (std::size_t k = 0; k < widths.size(); ++k)
            x += QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" customWidth=\"1\"/>")
                     .arg(k + 1)
                     .arg(widths[k]);
        x += QStringLiteral("</cols>");
    }
    x += QStringLiteral("<sheetData>");
    for (std::size_t r = 0; r < sheet.size(); ++r) {
        const QString rowNumber = QString::number(r + 1);
        x += QStringLiteral("<row r=\"") + rowNumber + QStringLiteral("\">");
        for (std::size_t k = 0; k < sheet[r].size(); ++k) {
            const Cell &cell = sheet[r][k];
            const QString ref = columnLetters(int(k)) + rowNumber;
            if (cell.kind == Cell::Number)
                x += QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, NumberText::str(cell.number));
            else if (cell.kind == Cell::Text)
                x += QStringLiteral("<c r=\"%1\"%2 t=\"inlineStr\"><is><t>%3</t></is></c>")
                         .arg(ref, cell.bold ? QStringLiteral(" s=\"1\"") : QString(), xmlEscaped(cell.text));
        }
        x += QStringLiteral("</row>");
    }
    x += QStringLiteral("</sheetData></worksheet>");
    return x.toUtf8();
}

// A one-sheet workbook, its sheet the active one. The parts carry a fixed
// date so that every run writes the same bytes.
bool writeWorkbook(const QString &path, const QString &sheetName, const QByteArray &sheet)
{
    const QByteArray types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "</Types>";
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/></Relationships>";
    const QByteArray book =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<bookViews><workbookView activeTab=\"0\"/></bookViews><sheets><sheet name=\""
        + xmlEscaped(sheetName).toUtf8() + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray bookRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"styles.xml\"/></Relationships>";
    const QByteArray styles =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
        "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
        "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "</styleSheet>";

    const QString temporary = path + QStringLiteral(".part");
    QFile::remove(temporary);
    bool ok = true;
    {
        QuaZip zip(temporary);
        if (!zip.open(QuaZip::mdCreate))
            return false;
        const QDateTime stamp(QDate(2024, 1, 1), QTime(0, 0));
        auto add = [&](const char *name, const QByteArray &data) {
            QuaZipNewInfo info(QString::fromLatin1(name));
            info.dateTime = stamp;
            QuaZipFile file(&zip);
            if (!file.open(QIODevice::WriteOnly, info))
                return false;
            const bool written = file.write(data) == data.size();
            file.close();
            return written && file.getZipError() == ZIP_OK;
        };
        ok = add("[Content_Types].xml", types) && add("_rels/.rels", rels) && add("xl/workbook.xml", book)
            && add("xl/_rels/workbook.xml.rels", bookRels) && add("xl/styles.xml", styles)
            && add("xl/worksheets/sheet1.xml", sheet);
        zip.close();
        ok = ok && zip.getZipError() == ZIP_OK;
    }
    if (!ok) {
        QFile::remove(temporary);
        return false;
    }
    QFile::remove(path);
    return QFile::rename(temporary, path);
}

// The log sheet as Sandrill reads it: "LogData" in A1, the well in A2, curve
// names in row 3, units in row 4, one depth per row from row 5.
bool writeWorkbookLog(const QString &path)
{
    const WellLog well{QStringLiteral("Ridgeback-14"), 5040, 6290, 0.5, 35, 1402};
    const Curves c = makeLog(well);
    Sheet sheet;
    sheet.push_back({Cell::str(QStringLiteral("LogData"), true)});
    sheet.push_back({Cell::str(well.name, true)});
    std::vector<Cell> names, units;
    for (int k = 0; k < 7; ++k) {
        names.push_back(Cell::str(CurveNames[k], true));
        units.push_back(Cell::str(CurveUnits[k]));
    }
    sheet.push_back(names);
    sheet.push_back(units);
    const std::vector<double> *columns[] = {&c.depth, &c.gr, &c.sp, &c.dt, &c.ild, &c.rhob, &c.nphi};
    const std::size_t first = sheet.size();
    for (std::size_t i = 0; i < c.depth.size(); ++i) {
        std::vector<Cell> row;
        for (int k = 0; k < 7; ++k)
            row.push_back(Cell::num((*columns[k])[i]));
        sheet.push_back(row);
    }
    // A few cells left empty where readings were edited out by hand.
    const std::pair<double, int> blanks[] = {{5288.0, 4}, {5288.5, 4}, {5741.0, 5}, {6012.5, 6}};
    for (const auto &[depth, column] : blanks)
        sheet[first + rowAt(c, depth)][column] = Cell();
    return writeWorkbook(path, well.name, sheetXml(sheet, 4, {9, 9, 9, 9, 9, 9, 9}));
}

// Formation pressures through one sand's gas, oil and water legs and a deeper
// water sand: depth in column A, pressure in column B, from row 5. The water
// legs have the gradient of the log's formation water.
bool writePressureWorkbook(const QString &path)
{
    constexpr double GasOil = 5560, OilWater = 5650;
    const double waterGradient = brineGradient();
    auto water = [&](double d) { return 14.7 + waterGradient * d + 45; };
    auto oil = [&](double d) { return water(OilWater) + 0.32 * (d - OilWater); };
    auto gas = [&](double d) { return oil(GasOil) + 0.085 * (d - GasOil); };
    const double depths[] = {5478, 5490, 5502, 5515, 5528, 5540, 5552, 5568, 5580, 5592, 5612, 5623,
                             5635, 5645, 5660, 5672, 5685, 5695, 6065, 6080, 6095, 6105};
    Noise noise(77);
    Sheet sheet;
    sheet.push_back({Cell::str(QStringLiteral("Ridgeback-12 formation pressures"), true)});
    sheet.push_back({Cell::str(QStringLiteral("Depth in ft below the kelly bushing, pressure in psia"))});
    sheet.push_back({});
    sheet.push_back({Cell::str(QStringLiteral("Depth"), true), Cell::str(QStringLiteral("Pressure"), true),
                     Cell::str(QStringLiteral("Fluid"), true)});
    for (double d : depths) {
        const char *fluid = d < GasOil ? "gas" : d < OilWater ? "oil" : "water";
        const double p = d < GasOil ? gas(d) : d < OilWater ? oil(d) : water(d);
        sheet.push_back({Cell::num(d), Cell::num(rounded(p + 0.4 * noise.gauss(), 1)),
                         Cell::str(QString::fromLatin1(fluid))});
    }
    return writeWorkbook(path, QStringLiteral("Pressures"), sheetXml(sheet, 0, {10, 10, 10}));
}

// ---------------------------------------------------------- tools database

struct Day
{
    QString date;
    double oil = 0, gas = 0, water = 0, thp = 0, chp = 0, bhp = 0;
    double gor = 0, wor = 0, wcut = 0, ocut = 0, wgr = 0, cgr = 0;
};

constexpr int HistoryDays = 549;  // 1 March 2024 to 31 August 2025
constexpr int ResponseDelay = 6;  // days the observation well's pressure lags the producer's rate

QString dateText(int day)
{
    const QDate d = QDate(2024, 3, 1).addDays(day);
    return QStringLiteral("%1/%2/%3")
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.year());
}

// The producer's liquid rate target by day (stb/d): steady periods, a choke
// change up and one down, and three shut-ins.
double liquidTarget(int day)
{
    if (day < 45) return 900;
    if (day < 53) return 0;
    if (day < 140) return 900;
    if (day < 230) return 1250;
    if (day < 244) return 0;
    if (day < 340) return 1100;
    if (day < 410) return 650;
    if (day < 420) return 0;
    return 1000;
}

void makeHistories(std::vector<Day> &producer, std::vector<Day> &observer)
{
    Noise noise(4807);
    constexpr double Initial = 2480;       // psia at the datum
    constexpr double Depletion = 0.00022;  // psi per stb produced
    constexpr double Productivity = 2.6;   // stb/d per psi
    constexpr double Interference = 0.035; // psi at the observation well per stb/d
    std::vector<double> liquid(HistoryDays), cumulative(HistoryDays);
    double cum = 0;
    for (int t = 0; t < HistoryDays; ++t) {
        const double target = liquidTarget(t);
        liquid[t] = target > 0 ? target * std::exp(-t / 1500.0) * (1 + 0.015 * noise.gauss()) : 0.0;
        cum += liquid[t];
        cumulative[t] = cum;
    }
    producer.resize(HistoryDays);
    observer.resize(HistoryDays);
    double drawdown = 0, felt = 0;
    for (int t = 0; t < HistoryDays; ++t) {
        const double x = double(t) / (HistoryDays - 1);
        Day &p = producer[t];
        p.date = dateText(t);
        const double cut = 0.03 + 0.2 * std::pow(x, 1.5);
        const double gor = 620 + 180 * x * x; // scf/stb
        if (liquid[t] > 0) {
            p.oil = rounded(liquid[t] * (1 - cut), 1);
            p.water = rounded(liquid[t] * cut, 1);
            p.gas = rounded(p.oil * gor / 1000, 2); // Mscf/d
            p.gor = rounded(gor, 1);
            p.wor = rounded(p.water / p.oil, 4);
            p.wcut = rounded(cut, 4);
            p.ocut = rounded(1 - cut, 4);
            p.wgr = rounded(p.water / (p.gas / 1000), 1); // stb/MMscf
        }
        // The flowing pressure follows the rate within a day or so; a shut-in builds up.
        drawdown += (liquid[t] / Productivity - drawdown) * (1 - std::exp(-1 / 0.8));
        const double average = Initial - Depletion * cumulative[t];
        p.bhp = rounded(average - drawdown + 1.5 * noise.gauss(), 1);
        p.thp = rounded(std::max(0.0, p.bhp - 1930 - 0.06 * liquid[t]), 1);
        p.chp = rounded(p.thp + (liquid[t] > 0 ? 45 : 12), 1);

        // The observation well feels the producer's rate and cumulative some days later.
        Day &o = observer[t];
        o.date = dateText(t);
        const int seen = t - ResponseDelay;
        const double rate = seen >= 0 ? liquid[seen] : 0.0;
        const double drained = seen >= 0 ? cumulative[seen] : 0.0;
        felt += (rate - felt) * (1 - std::exp(-1 / 1.5));
        o.bhp = rounded(Initial + 6 - 0.8 * Depletion * drained - Interference * felt + 0.4 * noise.gauss(), 2);
        // Shut in, its tubing and annulus stand full of the same oil and gas
        // column as the producer's, so its head gauges read the bottom-hole
        // pressure less that column: always above atmospheric, as a gauge on
        // a well with a reservoir pressure of some 2,400 psi does.
        o.thp = rounded(o.bhp - 1930, 2);
        o.chp = rounded(o.thp + 4, 2);
    }
}

QString q(const QString &name) { return SqliteDatabase::quoteIdentifier(name); }

bool addWell(SqliteDatabase &db, std::int64_t id, const QString &name, const std::vector<Day> &days)
{
    SqliteStatement ins = db.prepare(QStringLiteral("INSERT INTO HBQWellNameData (ID, WellName, Field, Operator) "
                                                    "VALUES (?, ?, ?, ?)"));
    ins.bind(1, id);
    ins.bind(2, name);
    ins.bind(3, QStringLiteral("Harlow"));
    ins.bind(4, QStringLiteral("Harlow Oil"));
    if (!ins.exec())
        return false;

    const QString history = QStringLiteral("Well_") + QString::number(id);
    // The model table's values are found by position: the unit system at
    // record 2, the last history row at 30, the well type at 48 and a code
    // passed on at 49.
    const QString model = QStringLiteral("Model") + history;
    if (!db.execute(QStringLiteral("CREATE TABLE %1 (wfname TEXT, wfmodel INTEGER, wfmisc INTEGER)").arg(q(model))))
        return false;
    SqliteStatement m = db.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(q(model)));
    for (int r = 0; r < 50; ++r) {
        m.reset();
        QString label = QStringLiteral("record %1").arg(r);
        std::int64_t modelValue = 0, misc = 0;
        if (r == 2)
            label = QStringLiteral("units: 0 oilfield");
        if (r == 30) {
            label = QStringLiteral("last history row");
            modelValue = std::int64_t(days.size()) - 1;
        }
        if (r == 48)
            label = QStringLiteral("well type: 0 producer");
        m.bind(1, label);
        m.bind(2, modelValue);
        m.bind(3, misc);
        if (!m.exec())
            return false;
    }

    if (!db.execute(QStringLiteral("CREATE TABLE %1 (ProdDate TEXT, IncDays REAL, IncOilData REAL, IncGasData REAL, "
                                   "IncWaterData REAL, THPData REAL, CHPData REAL, BHPData REAL, GORData REAL, "
                                   "WORData REAL, WCutData REAL, OCutData REAL, WGRData REAL, CGRData REAL)")
                        .arg(q(history))))
        return false;
    SqliteStatement h =
        db.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(q(history)));
    for (const Day &d : days) {
        h.reset();
        h.bind(1, d.date);
        const double values[] = {1, d.oil, d.gas, d.water, d.thp, d.chp, d.bhp, d.gor, d.wor, d.wcut, d.ocut,
                                 d.wgr, d.cgr};
        for (int k = 0; k < 13; ++k)
            h.bind(k + 2, values[k]);
        if (!h.exec())
            return false;
    }
    return true;
}

bool writeDatabase(const QString &path)
{
    std::vector<Day> producer, observer;
    makeHistories(producer, observer);
    const QString temporary = path + QStringLiteral(".part");
    QFile::remove(temporary);
    bool ok = false;
    {
        SqliteDatabase db(temporary);
        if (!db.connect(true) || !db.setPageSizeIfEmpty(SqliteDatabase::NewPageSize))
            return false;
        ok = db.begin()
            && db.execute(QStringLiteral("CREATE TABLE HBQWellNameData (ID INTEGER PRIMARY KEY, WellName TEXT, "
                                         "Field TEXT, Operator TEXT)"))
            && addWell(db, 1, QStringLiteral("Harlow P-1"), producer)
            && addWell(db, 2, QStringLiteral("Harlow O-2"), observer) && db.commit();
        if (!ok)
            std::fprintf(stderr, "make_examples: %s\n", qPrintable(db.errorMessage()));
        db.close();
    }
    if (!ok) {
        QFile::remove(temporary);
        return false;
    }
    QFile::remove(path);
    return QFile::rename(temporary, path);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_examples <output folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "make_examples: cannot make %s\n", argv[1]);
        return 1;
    }
    struct Job
    {
        const char *name;
        bool (*write)(const QString &);
    };
    const Job jobs[] = {{"Ridgeback-12.las", writeLas},
                        {"Ridgeback-14.xlsx", writeWorkbookLog},
                        {"Ridgeback-12 pressures.xlsx", writePressureWorkbook},
                        {"KVZ Tools Database.KVZdb", writeDatabase}};
    for (const Job &job : jobs) {
        const QString path = dir.filePath(QString::fromLatin1(job.name));
        if (!job.write(path)) {
            std::fprintf(stderr, "make_examples: could not write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
