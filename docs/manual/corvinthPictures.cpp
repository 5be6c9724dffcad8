// The pictures of Corvinth's manual: the two example wells loaded from a copy
// of the example tools database and overlaid with the delay, through the
// program's own windows, each window saved as it stands.

#include "ManualPictures.h"

#include "corvinth/core/globals/GlobalData_Data.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/app/Varnex.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "corvinth/ui/wells/ChooseHistory.h"
#include "platform/core/FailureGuard.h"
#include "platform/ui/PropertyList.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>

using namespace corvinth;
using manual::Failed;
using manual::Session;

namespace {

const QString Producer = QStringLiteral("Harlow P-1");
const QString Observer = QStringLiteral("Harlow O-2");

template <class W>
W *shown()
{
    W *w = Windows::existing<W>();
    if (!w || !w->isVisible())
        throw Failed(std::string("a window did not open: ") + W::staticMetaObject.className());
    return w;
}

// The row of the list whose cells hold the text.
int rowOf(PropertyList *list, const QString &text)
{
    for (int r = 0; r < list->rowCount(); ++r)
        for (int c = 0; c < list->columnCount(); ++c)
            if (list->cell(r, c).trimmed() == text)
                return r;
    throw Failed(QStringLiteral("no row \"%1\" in a list").arg(text).toStdString());
}

// As the engineer types: the text, then Return.
void type(VTextField *field, const QString &text)
{
    field->setFocus();
    field->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &release);
}

void click(PropertyList *list, const QString &text) { list->Event_CellClick(rowOf(list, text), 2, 5, 5); }

} // namespace

int main(int argc, char **argv)
{
    return manual::run(argc, argv, Varnex::ShortVersion, [](Session &s) {
        // The program works in a folder of its own on a copy of the example database.
        s.workOnExampleDatabase(Varnex::DatabaseFileName);

        Varnex varnex;
        FailureGuard::run([&] { varnex.Event_Open(); });
        s.expectMessages();
        PlotWindow *analysis = shown<PlotWindow>();
        MainWindow *settings = shown<MainWindow>();

        analysis->ImportWellData->press();
        ChooseHistory *picker = shown<ChooseHistory>();
        picker->PropList1_CellClick(rowOf(picker->PropList1, Producer), 2, 0, 0);
        picker->PropList1_CellClick(rowOf(picker->PropList1, Observer), 2, 0, 0);
        s.save(picker, QStringLiteral("corvinth-picker"));
        picker->ContinueExport->press();
        s.expectMessages();
        if (GlobalData_Data.wellCount() != 2)
            throw Failed("the example wells were not loaded");

        // The observation well's pressure against the producer's liquid rate.
        click(analysis->PropListWells, Observer);
        click(analysis->PropListWells1, Producer);
        click(analysis->PropListXAxis, QStringLiteral("BHP"));
        click(analysis->PropListYAxis, QStringLiteral("Liquid Prod"));
        s.expectMessages();
        s.save(analysis, QStringLiteral("corvinth-analysis"));

        // The first chapter's steps: the rate turned and scaled to the
        // pressure's swings, shifted beside it, the y axis fitted, then the delay.
        type(settings->group(0).ScalinFactor, QStringLiteral("-0.015"));
        type(settings->group(0).ShiftFactor, QStringLiteral("-280"));
        settings->group(0).pAutoFitY->press();
        type(analysis->IntDelay, QStringLiteral("6"));
        s.expectMessages();
        if (GlobalData_Data.InterDelay != 6)
            throw Failed("the delay was not taken");
        s.save(analysis->DUT, QStringLiteral("corvinth-plots"));
        s.save(settings, QStringLiteral("corvinth-settings"));
    });
}
