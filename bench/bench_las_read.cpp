// Parse time of the LAS reader. With a path: parses that file and prints rows,
// curves, first and last depth and the time; exits 1 with the reader's message
// when the file is refused. Without one: writes a 1,000,000-row, 10-curve LAS
// 2.0 file to a temporary folder and compares the parse time with a plain
// line count of the same file, measured in the same run, and the parse on
// one core. With --window
// (and an optional path): the same file imported through the import window,
// from the read to the painted table.

#include "LasSample.h"

#include "platform/core/FailureGuard.h"
#include "platform/core/MemoryTuning.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VApplication.h"
#include "platform/ui/Windows.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/core/import/LasReader.h"

#include <QApplication>
#include <QTableView>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace sandrill;

namespace {

// The baseline: read the file in blocks and count its line feeds.
long long countLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    long long lines = 0;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(block.data(), block.size());
        if (got <= 0)
            break;
        lines += std::count(block.constData(), block.constData() + got, '\n');
    }
    return lines;
}

double parseOnce(const QString &path, LogReadResult *out)
{
    QElapsedTimer timer;
    timer.start();
    *out = LasReader::readFile(path);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

int report(const QString &path)
{
    LogReadResult result;
    const double ms = parseOnce(path, &result);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(result.message));
        return 1;
    }
    const ImportedLog &log = result.log;
    std::printf("rows %lld, curves %lld, first depth %g, last depth %g, parse %.1f ms\n",
                static_cast<long long>(log.rows()), static_cast<long long>(log.curves()), log.at(0, 0),
                log.at(log.rows() - 1, 0), ms);
    return 0;
}

int windowImport(const QString &path)
{
    ScriptedInteraction::installNew();
    LASImportWindow *window = Windows::ref<LASImportWindow>();
    window->show();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    bool ok = false;
    if (!FailureGuard::run([&] { ok = window->importLasFile(path); }))
        return 1;
    window->Listbox_Data->viewport()->repaint();
    QApplication::processEvents();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (!ok) {
        std::fprintf(stderr, "the window refused the file\n");
        return 1;
    }
    std::printf("import through the window (table shown): %.1f ms (target < 1000)\n", ms);
    Windows::closeAll();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program's main() does first.
    MemoryTuning::keepFreedMemory();
    // --smoke: a small file, one pass of each step, the window import too
    // (the test run's check that it works).
    const bool smoke = argc > 1 && qstrcmp(argv[1], "--smoke") == 0;
    const bool window = smoke || (argc > 1 && qstrcmp(argv[1], "--window") == 0);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    VApplication app(argc, argv);
    const int pathArg = window ? 2 : 1;
    if (argc > pathArg)
        return window ? windowImport(QString::fromLocal8Bit(argv[pathArg])) : report(QString::fromLocal8Bit(argv[pathArg]));

    QTemporaryDir dir;
    const QString path = dir.filePath("bench.las");
    const int passes = smoke ? 1 : 3;
    if (!writeLasSample(path, smoke ? 20'000 : 1'000'000, 10)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 2;
    }
    std::printf("file: %lld bytes\n", static_cast<long long>(QFile(path).size()));
    countLines(path); // warm the cache for both

    // Best of three for each, alternating.
    double parseBest = 1e300, countBest = 1e300;
    long long lines = 0;
    LogReadResult result;
    for (int i = 0; i < passes; ++i) {
        QElapsedTimer timer;
        timer.start();
        lines = countLines(path);
        countBest = std::min(countBest, static_cast<double>(timer.nsecsElapsed()) / 1e6);
        parseBest = std::min(parseBest, parseOnce(path, &result));
    }
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(result.message));
        return 1;
    }
    std::printf("rows %lld, curves %lld, first depth %g, last depth %g\n", static_cast<long long>(result.log.rows()),
                static_cast<long long>(result.log.curves()), result.log.at(0, 0),
                result.log.at(result.log.rows() - 1, 0));
    std::printf("line count: %lld lines in %.1f ms\n", lines, countBest);
    std::printf("parse:      %.1f ms\n", parseBest);
    std::printf("ratio parse / line count: %.2f (target <= 5)\n", parseBest / countBest);

    // The same bytes read on one core, for what the split over the cores adds.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        double oneCoreBest = 1e300;
        for (int i = 0; i < passes; ++i) {
            QElapsedTimer timer;
            timer.start();
            const bool ok = LasReader::read(bytes, 1).ok;
            oneCoreBest = std::min(oneCoreBest, static_cast<double>(timer.nsecsElapsed()) / 1e6);
            if (!ok)
                return 1;
        }
        std::printf("parse on one core (file in memory): %.1f ms, ratio %.2f\n", oneCoreBest, oneCoreBest / countBest);
    }
    if (window)
        return windowImport(path);
    return 0;
}
