/*
 * Acts as the program's application object. The constructor sets the application identity and
 * sends unhandled failures to Event_UnhandledException; the destructor clears that handler again.
 * Event_Open records the working folder, creates the database object, applies the plot defaults,
 * and rebuilds the main window's data while both windows are hidden. Appearance changes recolour
 * the main window and redraw the plot. failureMessage turns a failure into the text of the error
 * box.
 */
#include "corvinth/ui/app/Varnex.h"

#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/app/PleaseWait.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "platform/core/CallStack.h"
#include "platform/core/FailureGuard.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/core/VFailure.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/WindowCapture.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"

#include <QApplication>
#include <QDir>

namespace corvinth {

Varnex::Varnex()
{
    QCoreApplication::setApplicationName(QStringLiteral("Corvinth"));
    QCoreApplication::setApplicationVersion(ShortVersion);
    QCoreApplication::setOrganizationName(QStringLiteral("Varnex"));
    // The handler captures this, so the destructor must clear it before the object goes away.
    FailureGuard::setHandler([this](const std::exception *failure) { return Event_UnhandledException(failure); });
    WindowCapture::setSaveFailedText(QStringLiteral("The picture could not be saved: "));
    // qApp as the connection's context ends the connection when the application object is
    // destroyed.
    QObject::connect(&Appearance::instance(), &Appearance::changed, qApp,
                     [this] { FailureGuard::run([this] { Event_AppearanceChanged(); }); });
}

Varnex::~Varnex() { FailureGuard::clearHandler(); }

void Varnex::Event_Open()
{
    const QDir workingFolder = QDir::current();
    // The folder that is current at open becomes the working folder that the manual path is later
    // resolved against.
    GlobalData_Main.VX_Directory = workingFolder.absolutePath();
    // Only named here; the first import connects it.
    Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(workingFolder.absoluteFilePath(DatabaseFileName));

    GlobalData::setPlotDefaults();

    // NoCalc is held at FillingControls for the whole data generation and only returns to Idle
    // once both windows are shown again.
    GlobalData_General.NoCalc = GlobalData_GeneralModule::FillingControls;
    Windows::ref<MainWindow>()->hide();
    Windows::ref<PlotWindow>()->hide();
    Windows::ref<MainWindow>()->GenerateData();
    // Either the plot window or its figure may not exist yet, and then no redraw is made.
    if (PlotWindow *pw = Windows::existing<PlotWindow>(); pw && pw->DUT)
        pw->DUT->Redraw();
    Windows::ref<MainWindow>()->show();
    Windows::ref<PlotWindow>()->show();
    // The main window is activated and raised after both windows are shown, so it ends up in front
    // of the plot window.
    Windows::ref<MainWindow>()->activateWindow();
    Windows::ref<MainWindow>()->raise();
    GlobalData_General.NoCalc = GlobalData_GeneralModule::Idle;

    GlobalData::setStartDateDefaults();
    GlobalData_Plots.iGraph = PlotSlots::Forward0;
}

void Varnex::Event_AppearanceChanged()
{
    if (MainWindow *mw = Windows::existing<MainWindow>())
        mw->SetColors();
    if (PlotWindow *pw = Windows::existing<PlotWindow>(); pw && pw->DUT)
        pw->DUT->Redraw();
}

bool Varnex::Event_UnhandledException(const std::exception *failure)
{
    // Any visible busy notice is hidden first, so it does not stay on screen after a failed save
    // or import.
    if (PleaseWait *w = Windows::existing<PleaseWait>(); w && w->isVisible())
        w->hide();
    if (PleaseWaitWell *w = Windows::existing<PleaseWaitWell>(); w && w->isVisible())
        w->hide();
    // With no well loaded there is nothing the engineer could check.
    if (GlobalData_Data.wellCount() == 0)
        return true;
    Interaction::instance().messageBox(failureMessage(failure), Interaction::Ok);
    return true;
}

QString Varnex::failureMessage(const std::exception *failure)
{
    QString kind = QStringLiteral("Exception");
    QStringList where;
    if (failure) {
        // kind is the failure text up to its first " (": for example, "Range (bad index)" gives
        // "Range", and a text without " (" is used whole.
        const QString text = PlotWindow::failureText(*failure);
        const int open = text.indexOf(QStringLiteral(" ("));
        kind = open < 0 ? text : text.left(open);
        where << QString::fromUtf8(failure->what());
        if (const auto *v = dynamic_cast<const VFailure *>(failure)) {
            // The calls below the handler that ran are the event loop's own.
            for (const QString &call : CallStack::describe(v->stack())) {
                // The first FailureGuard frame ends the list, and every frame after it is dropped.
                if (call.startsWith(QLatin1String("FailureGuard::")))
                    break;
                where << call;
            }
        }
    }
    // A null failure, or a last line that is empty, leaves only this placeholder; a null failure
    // therefore reads "Unhandled Error - Exception", a blank line, then "(no further detail) Check
    // your data."
    if (where.isEmpty() || where.last().isEmpty())
        where = QStringList{QStringLiteral("(no further detail)")};
    // "Check your data." is joined to the last line with a space rather than put on a new line.
    return QStringLiteral("Unhandled Error - ") + kind + QStringLiteral("\n\n") + where.join(QStringLiteral("\n"))
           + QStringLiteral(" Check your data.");
}

} // namespace corvinth
