#include "sandrill/ui/app/Varnex.h"

#include "platform/core/FailureGuard.h"
#include "plotlib/ui/Figure.h"
#include "platform/core/FlagGuard.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/WindowCapture.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "sandrill/ui/app/AppPictures.h"
#include "sandrill/core/export/FileSaveMessage.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/MainMenuBar.h"
#include "sandrill/ui/app/PleaseWait.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"
#include "sandrill/ui/pressure/ImportWindow.h"
#include "sandrill/ui/pressure/PressureInputWindow.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"

#include <QApplication>
#include <QDir>

namespace sandrill {

Varnex::Varnex() : m_menuBar(std::make_unique<MainMenuBar>())
{
    QCoreApplication::setApplicationName(QStringLiteral("Sandrill"));
    QCoreApplication::setApplicationVersion(ShortVersion);
    QCoreApplication::setOrganizationName(QStringLiteral("Varnex"));
    QApplication::setWindowIcon(AppPictures::applicationIcon());
    FailureGuard::setHandler([this](const std::exception *failure) { return Event_UnhandledException(failure); });
    // A failure inside a plot's own paint or mouse handling is reported like any other.
    Figure::setFailureHandler([](const std::exception &failure) { FailureGuard::report(&failure); });
    WindowCapture::setSaveFailedText(FileSaveMessage::start());
}

Varnex::~Varnex()
{
    Figure::setFailureHandler(nullptr);
    FailureGuard::clearHandler();
}

void Varnex::Event_Open()
{
    const QDir workingFolder = QDir::current();
    GlobalData_Main.VX_Directory = workingFolder.absolutePath();

    // The tools database is only named here; its first use connects it.
    Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(workingFolder.absoluteFilePath(DatabaseFileName));

    Windows::ref<VXRFT_MDT>()->hide();
    Windows::ref<PressureInputWindow>()->hide();
    Windows::ref<ImportWindow>()->hide();
    // Opens the import window, which opens the main window; the log plot
    // window then closes itself while no depth curve is assigned.
    Windows::ref<LogPlotWindow>()->hide();
    Windows::ref<LASImportWindow>()->hide();

    {
        // The analysis plot windows do nothing in their open events meanwhile.
        FlagGuard noSim(GlobalData_LAS.NoSIM, 100);
        Windows::ref<PreJRWPlotWindow>()->hide();
        Windows::ref<JRWPlotWindow>()->hide();
        GlobalData_LAS.NoSIM = 0;
    }

    Windows::ref<VXLogAnalysis>()->show();
}

bool Varnex::Event_UnhandledException(const std::exception *failure)
{
    if (!failure)
        return false;
    Windows::ref<PleaseWait>()->hide();
    Interaction::instance().messageBox(FailureMessage, Interaction::Ok);
    return true;
}

} // namespace sandrill
