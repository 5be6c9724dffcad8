/*
 * Sets up and drives a program that saves manual pictures. `run` points an offscreen screen at a
 * temporary 1920 x 1200 configuration, builds the application, and checks the arguments and the
 * version. It then fills a Session with the example and picture folders and a scripted interaction
 * before calling the steps. Steps use the Session to copy example databases into the temporary
 * working folder, let windows settle, grab them as PNGs, and check what the program said. A step
 * fails by throwing Failed, which `run` reports and turns into exit code 1.
 */
#include "ManualPictures.h"

#include "platform/ui/Interaction.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VApplication.h"
#include "platform/ui/Windows.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryFile>
#include <QWidget>

#include <algorithm>
#include <clocale>
#include <cstdio>

namespace manual {

QString Session::example(const QString &name) const
{
    const QString path = examples.filePath(name);
    // A missing example fails the step at once, naming the full path.
    if (!QFile::exists(path))
        throw Failed(QStringLiteral("the example %1 is missing").arg(QDir::toNativeSeparators(path)).toStdString());
    return path;
}

void Session::workOnExampleDatabase(const QString &fileName)
{
    const QString database = QDir(work.path()).filePath(fileName);
    // QFile::copy does not overwrite, so copying the same name twice into one session fails here.
    if (!QFile::copy(example(fileName), database))
        throw Failed("cannot copy the example tools database");
    // Gives the owner read and write on the copy, so the program can change its database.
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    QDir::setCurrent(work.path());
}

void Session::settle()
{
    QElapsedTimer timer;
    timer.start();
    // Pumps events for about 60 ms; each processEvents call blocks at most 10 ms, so the loop
    // checks the timer often.
    while (timer.elapsed() < 60) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void Session::save(QWidget *widget, const QString &name) const
{
    if (!widget)
        throw Failed(QStringLiteral("no window for %1").arg(name).toStdString());
    settle();
    const QImage picture = widget->grab().toImage();
    // A grab under 50 pixels on either side, such as 40 x 300, counts as empty.
    if (picture.isNull() || picture.width() < 50 || picture.height() < 50)
        throw Failed(QStringLiteral("the picture %1 is empty").arg(name).toStdString());
    const QString path = pictures.filePath(name + QStringLiteral(".png"));
    if (!picture.save(path, "PNG"))
        throw Failed(QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(path)).toStdString());
    std::printf("%s: %d x %d\n", qPrintable(QDir::toNativeSeparators(path)), picture.width(), picture.height());
}

void Session::expectMessages(const QStringList &allowed) const
{
    QStringList unexpected;
    for (const QString &message : ui->messages()) {
        // A message is allowed when it begins with any given prefix; with no prefixes, every
        // message is unexpected.
        const bool known = std::any_of(allowed.begin(), allowed.end(),
                                       [&](const QString &start) { return message.startsWith(start); });
        if (!known)
            unexpected << message;
    }
    // Cleared before throwing, so the next check sees only newer messages.
    ui->clearRecords();
    if (!unexpected.isEmpty())
        throw Failed(QStringLiteral("the program said: %1").arg(unexpected.join(QStringLiteral(" | "))).toStdString());
}

int run(int argc, char **argv, const QString &version, const std::function<void(Session &)> &steps)
{
    // The screen the tests use, so every window keeps its designed place and size.
    QTemporaryFile screens;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Only the default or plain offscreen platform gets the fixed screen; any other platform set
    // in the environment is kept.
    if ((platform.isEmpty() || platform == "offscreen") && screens.open()) {
        screens.write(R"({"screens": [{"name": "Offscreen", "x": 0, "y": 0, "width": 1920, "height": 1200,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    }
    VApplication app(argc, argv);
    std::setlocale(LC_ALL, "C");
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: %s <examples folder> <pictures folder>\n", argv[0]);
        return 2;
    }
    Session session;
    session.examples = QDir(args[1]);
    session.pictures = QDir(args[2]);
    try {
        // The version is compiled in, so a mismatch stops the run before any window opens.
        if (version != QStringLiteral(VARNEX_VERSION))
            throw Failed(QStringLiteral("the program is version %1, the manual %2")
                             .arg(version, QStringLiteral(VARNEX_VERSION))
                             .toStdString());
        if (!session.work.isValid() || !QDir().mkpath(session.pictures.absolutePath()))
            throw Failed("no folder to work in");
        // Installed before the steps so that expectMessages has a record to read.
        session.ui = ScriptedInteraction::installNew();
        steps(session);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QFileInfo(args[0]).fileName()), e.what());
        Windows::closeAll();
        Interaction::install(nullptr);
        return 1;
    }
    Windows::closeAll();
    Interaction::install(nullptr);
    return 0;
}

} // namespace manual
