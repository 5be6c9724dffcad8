/*
 * Holds the program's declared file types in one function-local static list, which _Initialize
 * fills on first use with three entries in the order PNG, CSV, workspace. Each lookup by name
 * calls _Initialize first, so it works before any explicit call. pAllFileTypes does not call it
 * and returns an empty list until something has initialized.
 */
#include "corvinth/core/app/FileTypes1.h"

namespace corvinth {

namespace {

std::vector<FileType> &all()
{
    static std::vector<FileType> types;
    return types;
}

// A name that matches no entry yields the first declared type (PNG); after _Initialize the list is
// never empty, so front() is valid.
const FileType &byName(const QString &name)
{
    FileTypes1::_Initialize();
    for (const FileType &t : all())
        if (t.name == name)
            return t;
    return all().front();
}

} // namespace

QString FileType::filter() const
{
    QStringList patterns;
    // Each extension gets a leading "*", so {".png"} becomes "image/png (*.png)".
    for (const QString &e : extensions)
        patterns << QStringLiteral("*") + e;
    return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
}

void FileTypes1::_Initialize()
{
    // The guard rests on emptiness alone; this is what makes a second call change nothing.
    if (!all().empty())
        return;
    FileType png;
    png.name = QStringLiteral("image/png");
    png.extensions = {QStringLiteral(".png")};
    png.macType = QStringLiteral("PNGf");
    png.macCreator = QStringLiteral("ogle");
    png.imported = true;
    png.uniformTypeIdentifier = QStringLiteral("public.png");
    all().push_back(png);

    FileType csv;
    csv.name = QStringLiteral("CSVFile");
    csv.extensions = {QStringLiteral(".csv")};
    csv.imported = true;
    all().push_back(csv);

    FileType ws;
    ws.name = QStringLiteral("WSFile");
    ws.extensions = {QStringLiteral(".qmwIWS")};
    ws.imported = true;
    all().push_back(ws);
}

const FileType &FileTypes1::ImagePng() { return byName(QStringLiteral("image/png")); }
const FileType &FileTypes1::CSV() { return byName(QStringLiteral("CSVFile")); }
const FileType &FileTypes1::qmwIWS() { return byName(QStringLiteral("WSFile")); }

const std::vector<FileType> &FileTypes1::pAllFileTypes() { return all(); }

} // namespace corvinth
