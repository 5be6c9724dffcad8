// Every save dialog of Sandrill, and the tools database's open-or-create
// dialog, answered with a name typed without a suffix: the file written is
// the one with the dialog's suffix, also in a folder with a dot in its name;
// a name with a suffix of its own is written as typed.
#include "tests/sandrill/ui/models/LogModelsFixture.h"

#include "sandrill/ui/pressure/PressureInputWindow.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"

#include <functional>

namespace {

using SaveDialogSuffix = LogModelsTest;

// One dialog to drive: a label for the failure trace, the suffix the dialog should add, and the
// action that opens it.
struct Dialog
{
    const char *name;
    const char *suffix;
    // Opens the dialog. The lambdas that use the fixture's main and import windows capture by
    // reference; the others reach their window through Windows::ref.
    std::function<void()> press;
    bool database = false; // an open-or-create dialog: the tools database
};

} // namespace

TEST_F(SaveDialogSuffix, ANameTypedWithoutASuffixGetsTheDialogsOwn)
{
    // A log is imported and the pre-analysis and results plots are made first, so every window
    // below exists and has data to save. A message here would also show up in each dialog's own
    // check, so it stops the test at once.
    importLog(300, false);
    main->RunPreJRWButton->press();
    main->PlotJRWButton->press();
    ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();

    const Dialog dialogs[] = {
        {"Export Log Data to CSV", "csv", [&] { import->SaveDatatoCSVButton->press(); }},
        {"pre-analysis CSV", "csv", [] { Windows::ref<PreJRWPlotWindow>()->SaveDatatoCSVButton->press(); }},
        {"results CSV", "csv", [] { Windows::ref<JRWPlotWindow>()->SaveDatatoCSVButton->press(); }},
        {"results LAS", "LAS", [] { Windows::ref<JRWPlotWindow>()->SaveDatatoLASButton->press(); }},
        {"Save Graph", "png", [] { Windows::ref<VXRFT_MDT>()->SaveGraphButton->press(); }},
        {"Save Graph of the P-D plot", "png", [] { Windows::ref<VXRFT_MDT>()->SaveGraphButton4->press(); }},
        {"Capture Screen, main window", "png", [&] { main->ButtonSaveImage->press(); }},
        {"Capture Screen, log data", "png", [&] { import->ButtonSaveImage->press(); }},
        {"Capture Screen, log plot", "png", [] { Windows::ref<LogPlotWindow>()->ButtonSaveImage->press(); }},
        {"Capture Screen, pre-analysis", "png", [] { Windows::ref<PreJRWPlotWindow>()->ButtonSaveImage->press(); }},
        {"Capture Screen, results", "png", [] { Windows::ref<JRWPlotWindow>()->ButtonSaveImage->press(); }},
        {"Capture Screen, pressure", "png", [] { Windows::ref<VXRFT_MDT>()->ButtonSaveImage->press(); }},
        {"Capture Screen, pressure points", "png",
         [] { Windows::ref<PressureInputWindow>()->ButtonSaveImage->press(); }},
        {"Change VX dB, main window", "KVZdb", [&] { main->ChangedbButton->press(); }, true},
        {"Change VX dB, pressure window", "KVZdb", [] { Windows::ref<VXRFT_MDT>()->ChangedbButton->press(); }, true},
    };
    // Numbers the folders, one per dialog.
    int n = 0;
    for (const Dialog &d : dialogs) {
        SCOPED_TRACE(d.name);
        // Each folder's name holds a dot, as in "case 1.d" for the first dialog; that dot must not
        // be taken as the typed name's suffix.
        const QDir folder(dir.filePath(QStringLiteral("case %1.d").arg(++n)));
        // mkpath(".") makes the folder itself, with any missing parents.
        ASSERT_TRUE(folder.mkpath("."));
        const struct
        {
            // A null written name stands for the typed path plus a dot and the dialog's suffix.
            const char *typed, *written;
        } answers[] = {
            {"mylog", nullptr},    // the dialog's suffix
            {"own.dat", "own.dat"}, // a suffix of its own, kept
        };
        for (const auto &a : answers) {
            // Dropped so each answer's checks see only the messages that answer caused.
            ui->clearRecords();
            const QString typed = folder.filePath(QString::fromLatin1(a.typed));
            // For "mylog" under a csv dialog in the first folder this is "case 1.d/mylog.csv"
            // under dir; for "own.dat" it is "case 1.d/own.dat" whatever the dialog's suffix.
            const QString written =
                a.written ? folder.filePath(QString::fromLatin1(a.written)) : typed + '.' + QLatin1String(d.suffix);
            // The database dialogs take their answer from the open-or-create queue, the others
            // from the save queue; the answer waits there until the press opens the dialog.
            if (d.database)
                ui->queueOpenOrCreateFile(typed);
            else
                ui->queueSaveFile(typed);
            d.press();
            EXPECT_TRUE(ui->messages().isEmpty()) << a.typed << ": " << ui->messages().join('|').toStdString();
            EXPECT_TRUE(QFile::exists(written)) << a.typed << " wrote no " << written.toStdString();
            // Only for the bare name: the file without the suffix must not be written beside the
            // suffixed one.
            if (!a.written) {
                EXPECT_FALSE(QFile::exists(typed)) << "written without the suffix";
            }
            if (d.database) {
                // The database dialog must also switch the global tools database to the suffixed
                // file.
                EXPECT_EQ(Global_dBase.VarnexHBQdb->path(), written);
            }
        }
    }
}
