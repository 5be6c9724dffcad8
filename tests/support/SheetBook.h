#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <quazip.h>
#include <quazipfile.h>

// Writes a one-sheet workbook around the sheet's bytes as given (and shared
// strings, when given).
inline bool writeSheetBookBytes(const QString &path, const QByteArray &sheet, const QString &sharedXml)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    auto add = [&zip](const QString &name, const QByteArray &data) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
            return false;
        const bool ok = file.write(data) == data.size();
        file.close();
        return ok;
    };
    const QByteArray rels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"http://x/officeDocument\" Target=\"xl/workbook.xml\"/>"
                            "</Relationships>";
    const QByteArray book = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns:r=\"http://x/r\">"
                            "<sheets><sheet name=\"Log\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    QByteArray bookRels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships>"
                          "<Relationship Id=\"rId1\" Type=\"http://x/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    if (!sharedXml.isEmpty())
        bookRels += "<Relationship Id=\"rId2\" Type=\"http://x/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    bookRels += "</Relationships>";
    bool ok = add("_rels/.rels", rels) && add("xl/workbook.xml", book) && add("xl/_rels/workbook.xml.rels", bookRels)
        && add("xl/worksheets/sheet1.xml", sheet);
    if (ok && !sharedXml.isEmpty())
        ok = add("xl/sharedStrings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + sharedXml.toUtf8());
    zip.close();
    return ok && zip.getZipError() == ZIP_OK;
}

// Writes a one-sheet workbook around the given sheet XML (and shared strings,
// when given), storing the sheet either as UTF-8 or as UTF-16 with a byte-order
// mark; the two encodings are read by different paths and must agree.
inline bool writeSheetBook(const QString &path, const QString &sheetXml, const QString &sharedXml, bool utf16)
{
    QByteArray sheet;
    if (utf16) {
        const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + sheetXml;
        sheet = QByteArray("\xFF\xFE", 2)
            + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    } else {
        sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + sheetXml.toUtf8();
    }
    return writeSheetBookBytes(path, sheet, sharedXml);
}

// A one-sheet workbook whose cells are the given rows, from row 1 and column
// A on: each text that reads as a plain decimal number (digits, a point, a
// leading minus) is stored as a number, any other as an inline text, an empty
// text as no cell at all. Line breaks and tabs are kept as written (a
// carriage return as a character reference, which XML keeps).
inline bool writeCellsBook(const QString &path, const QList<QStringList> &rows)
{
    static const auto plain = [](const QString &t) {
        bool digit = false;
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i);
            if (c.isDigit())
                digit = true;
            else if (!(c == QLatin1Char('.') || (c == QLatin1Char('-') && i == 0)))
                return false;
        }
        return digit;
    };
    QString sheet = QStringLiteral("<worksheet><sheetData>");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        sheet += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        for (qsizetype c = 0; c < rows[r].size() && c < 26; ++c) {
            const QString &t = rows[r][c];
            if (t.isEmpty())
                continue;
            const QString ref = QChar(char16_t(u'A' + c)) + QString::number(r + 1);
            if (plain(t)) {
                sheet += QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, t);
            } else {
                QString escaped = t.toHtmlEscaped();
                escaped.replace(QLatin1Char('\r'), QStringLiteral("&#13;"));
                sheet += QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">%2</t></is></c>")
                             .arg(ref, escaped);
            }
        }
        sheet += QStringLiteral("</row>");
    }
    sheet += QStringLiteral("</sheetData></worksheet>");
    return writeSheetBook(path, sheet, QString(), false);
}
