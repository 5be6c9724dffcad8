/*
 * Checks that saving the plots as a picture at a device pixel ratio of 1.5 writes an image the
 * figure's size times that ratio, truncated, with the figure's ScalingFactor back at 1 and no
 * message shown.
 */
#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvinth {
namespace {

// Run with QT_SCALE_FACTOR=1.5 (see CMakeLists.txt).
TEST(ScaledPicture, HasTheFiguresSizeTimesTheScaleTruncated)
{
    GlobalData::resetAll();
    auto *ui = ScriptedInteraction::installNew();
    PlotWindow *pw = Windows::ref<PlotWindow>();
    pw->DUT->Initialize(1);
    pw->DUT->Graph(0)->Plot({0, 1, 2}, {3, 1, 2});
    // Odd sizes make the scaled size fall on a half pixel, so truncation is tested.
    pw->DUT->resize(801, 601);
    MainWindow *mw = Windows::ref<MainWindow>();
    ASSERT_DOUBLE_EQ(pw->devicePixelRatioF(), 1.5);

    QTemporaryDir dir;
    const QString path = dir.filePath("plots.png");
    // Queued before the action so its save dialog receives this path.
    ui->queueSaveFile(path);
    mw->_FileSaveasPicture_Action();
    const QImage png(path);
    EXPECT_EQ(png.size(), QSize(1201, 901)); // 1201.5 x 901.5, truncated
    EXPECT_EQ(pw->DUT->ScalingFactor, 1.0f);
    EXPECT_TRUE(ui->messages().isEmpty());

    Windows::closeAll();
    Interaction::install(nullptr);
    GlobalData::resetAll();
}

} // namespace
} // namespace corvinth
