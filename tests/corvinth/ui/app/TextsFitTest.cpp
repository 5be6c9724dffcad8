#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/app/HelpWindow.h"
#include "corvinth/ui/app/PleaseWait.h"
#include "corvinth/ui/app/Varnex.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "corvinth/ui/wells/ChooseHistory.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/Windows.h"
#include "tests/support/TextsCut.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <functional>

using namespace corvinth;

namespace {

class TextsFitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved = QDir::currentPath();
        QDir::setCurrent(dir.path());
        GlobalData::resetAll();
        ScriptedInteraction::installNew();
    }
    void TearDown() override
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Interaction::install(nullptr);
        GlobalData::resetAll();
        QDir::setCurrent(saved);
    }
    QTemporaryDir dir;
    QString saved;
};

} // namespace

// Each window as it opens, at its designed size, in the faces the set-up
// installs: every caption, heading, button text, list row and popup menu item
// shows whole.
TEST_F(TextsFitTest, EveryWindowShowsEveryTextWholeAtItsDesignedSize)
{
    Varnex varnex;
    varnex.Event_Open();

    const std::vector<std::function<VWindow *()>> windows{
        [] { return Windows::ref<PlotWindow>(); },     [] { return Windows::ref<MainWindow>(); },
        [] { return Windows::ref<HelpWindow>(); },     [] { return Windows::ref<PleaseWait>(); },
        [] { return Windows::ref<PleaseWait1>(); },    [] { return Windows::ref<PleaseWaitWell>(); },
        [] {
            // The well picker with wells listed, names that hang below the line.
            Global_dBase.HBQTNL_WellCount = 2;
            Global_dBase.HBQWellName(1) = QStringLiteral("Ridgeback-12");
            Global_dBase.HBQWellName(2) = QStringLiteral("Gypsy Springs-3");
            return Windows::ref<ChooseHistory>();
        },
    };
    const QStringList cut = TextsCut::inWindowsAtDesignedSize(windows);
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " texts cut:\n" << cut.join('\n').toStdString();
}
