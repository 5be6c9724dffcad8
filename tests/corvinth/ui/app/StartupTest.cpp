/*
 * Runs the application's open event in a fresh temporary working folder and checks the state it
 * leaves. The working folder is set to that folder, and the default tools database is named but
 * neither connected nor created. Both windows are shown with their titles and design size, and the
 * global tables hold their start values. SetUp and TearDown switch the current directory and reset
 * globals around each test.
 */
#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/app/Varnex.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/Windows.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace corvinth;

namespace {

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalData::resetAll();
        ui = ScriptedInteraction::installNew();
        ASSERT_TRUE(dir.isValid());
        saved = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override
    {
        Windows::closeAll();
        QDir::setCurrent(saved);
        GlobalData::resetAll();
    }
    QTemporaryDir dir;
    QString saved;
    ScriptedInteraction *ui = nullptr;
};

TEST_F(StartupTest, OpenEventLeavesTheWorkingState)
{
    Varnex varnex;
    varnex.Event_Open();

    // The working folder is taken from the current directory that SetUp switched to.
    EXPECT_EQ(GlobalData_Main.VX_Directory, QDir(dir.path()).absolutePath());
    ASSERT_TRUE(Global_dBase.VarnexHBQdb);
    // The database object exists, but opening the program does not connect it.
    EXPECT_FALSE(Global_dBase.VarnexHBQdb->isConnected());
    EXPECT_EQ(QFileInfo(Global_dBase.VarnexHBQdb->path()).fileName(), "KVZ Tools Database.KVZdb");
    // Naming the default database creates no file.
    EXPECT_FALSE(QFileInfo::exists(Global_dBase.VarnexHBQdb->path()));

    MainWindow *mw = Windows::existing<MainWindow>();
    PlotWindow *pw = Windows::existing<PlotWindow>();
    ASSERT_TRUE(mw && pw);
    EXPECT_TRUE(mw->isVisible());
    EXPECT_TRUE(pw->isVisible());
    EXPECT_EQ(mw->windowTitle(), "Corvinth Plot Settings");
    EXPECT_EQ(pw->windowTitle(), "  Interference Analysis - Version: 2025.0");
    EXPECT_EQ(pw->designSize(), QSize(1110, 1045));

    EXPECT_EQ(GlobalData_General.NoCalc, 0);
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);
    EXPECT_EQ(GlobalData_Data.wellCount(), 0);
    // The column text tables run to index 29, with column 15 the oil production derivative and
    // column 29 without units.
    EXPECT_EQ(GlobalData_Data.outText_Data.ubound(), 29);
    EXPECT_EQ(GlobalData_Data.outText_Data(15), "d(Oil Prod)/dt");
    EXPECT_EQ(GlobalData_Data.outText_Units(29), "");
    EXPECT_EQ(GlobalData_Plots.WellYear(1000), 1900);
    EXPECT_EQ(GlobalData_Data.ScalFactor(3), 1.0);
    EXPECT_EQ(GlobalData_Data.ScalFactor(4), 0.0);
    // A clean start shows no message to the user.
    EXPECT_TRUE(ui->messages().isEmpty());
}

} // namespace
