// The workbook reader on fuzzed XML parts packed into a sound zip, so that the
// XML readers are reached. The input holds the parts in the order of `parts`,
// separated by NUL bytes; parts it leaves out are those of a small valid
// workbook.
// seeds: fuzz/seeds/workbook_parts/*
// dictionary: fuzz/xml.dict

#include "platform/core/Workbook.h"
#include "sandrill/core/import/WorkbookLogReader.h"

#include <QBuffer>

#include <quazip.h>
#include <quazipfile.h>

#include <cstdint>
#include <cstdlib>

namespace {

struct Part
{
    const char *name;
    const char *fallback;
};

const Part parts[] = {
    {"xl/worksheets/sheet1.xml",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
     "</row><row r=\"5\"><c r=\"A5\"><v>1000.5</v></c><c r=\"B5\" t=\"inlineStr\"><is><t>x</t></is></c></row>"
     "</sheetData></worksheet>"},
    {"xl/sharedStrings.xml", "<sst><si><t>LogData</t></si><si><r><t>GR</t></r></si></sst>"},
    {"xl/workbook.xml",
     "<workbook><bookViews><workbookView activeTab=\"0\"/></bookViews><sheets>"
     "<sheet name=\"Log\" sheetId=\"1\" r:id=\"rId1\" xmlns:r=\"r\"/></sheets></workbook>"},
    {"xl/_rels/workbook.xml.rels",
     "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
     "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
    {"_rels/.rels",
     "<Relationships><Relationship Id=\"rId1\" Type=\"x/officeDocument\" Target=\"xl/workbook.xml\"/>"
     "</Relationships>"},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const char *text = reinterpret_cast<const char *>(data);
    QBuffer zipBytes;
    zipBytes.open(QIODevice::ReadWrite);
    {
        QuaZip zip(&zipBytes);
        if (!zip.open(QuaZip::mdCreate))
            std::abort();
        std::size_t from = 0;
        for (const Part &part : parts) {
            QByteArray content;
            if (from <= size) {
                std::size_t to = from;
                while (to < size && text[to] != '\0')
                    ++to;
                content = QByteArray(text + from, static_cast<qsizetype>(to - from));
                from = to + 1;
            } else {
                content = part.fallback;
            }
            QuaZipFile file(&zip);
            // Stored, not deflated: the packing stays cheap.
            if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(part.name)), nullptr, 0, 0))
                std::abort();
            file.write(content);
            file.close();
        }
        zip.close();
    }

    Workbook book;
    QString error;
    if (!book.openBytes(zipBytes.data(), &error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    const auto result = sandrill::WorkbookLogReader::read(book);
    if (!result.ok && result.message.isEmpty() && !result.wrongFormat)
        std::abort();
    return 0;
}
