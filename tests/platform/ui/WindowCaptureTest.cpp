/*
 * Checks how WindowCapture turns a window into a picture: the picture buffer window, the PNG file
 * chosen through the save dialog, and the clipboard copy. A ScriptedInteraction installed for each
 * test answers the save dialog and records its requests and any messages. Tests cover the picture
 * size at the screen scale, a cancelled save, and failed writes. For a failed write, the reason
 * shown is the wording set by setSaveFailedText followed by the reason that savePng gives. They
 * also cover the name and extra height a VWindow declares for itself.
 */
#include "platform/ui/Interaction.h"
#include "platform/ui/PictureWindow.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VCanvas.h"
#include "platform/core/VFailure.h"
#include "platform/ui/VWindow.h"
#include "platform/ui/WindowCapture.h"
#include "platform/ui/Windows.h"
#include "tests/support/FillingDisk.h"
#include "tests/support/UnreplaceableFile.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <cmath>

namespace {
// A window with a recognisable picture: red left half, blue right half.
class Painted : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        // Uses width() - width() / 2 for the right half so that an odd width is covered in full:
        // at 1165 the red half is 582 wide and the blue half starts at 582 and is 583 wide.
        QPainter g(this);
        g.fillRect(QRect(0, 0, width() / 2, height()), Qt::red);
        g.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), Qt::blue);
    }
};

class WindowCaptureTest : public ::testing::Test
{
protected:
    // Installs a scripted interaction so that each save dialog is answered from a queue and each
    // message is recorded instead of being shown.
    void SetUp() override { ui = ScriptedInteraction::installNew(); }
    void TearDown() override
    {
        // Closes every window first so that the next test does not find this test's picture buffer
        // through Windows::existing, then removes the scripted interaction.
        Windows::closeAll();
        Interaction::install(nullptr);
    }
    ScriptedInteraction *ui = nullptr;
    // Each test writes into its own temporary folder, which QTemporaryDir removes when the fixture
    // is destroyed.
    QTemporaryDir dir;
};
} // namespace

TEST_F(WindowCaptureTest, PictureSizeIsTheTruncatedScaledWindowSizeAndThePngHoldsIt)
{
    // Run at scale factor 1 and 1.5 (the scaled test executable sets QT_SCALE_FACTOR).
    const double scale = WindowCapture::screenScale();
    // The scale is checked against the variable only when it is set, so the unscaled run just uses
    // whatever the screen reports.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ASSERT_DOUBLE_EQ(scale, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    Painted window;
    window.resize(1165, 780);
    window.show();

    struct Case
    {
        int extra;
        const char *name;
    };
    // The two cases differ in the extra height added below the window and in the suggested file
    // name, and each saves to a file of that name.
    for (const Case c : {Case{50, "VX LogAnalysis WindowCapture.png"}, Case{0, "VX Log Data WindowCapture.png"}}) {
        const QString path = QDir(dir.path()).filePath(c.name);
        // Queues the answer for the next save dialog, so the capture is written to this path.
        ui->queueSaveFile(path);
        WindowCapture::CaptureWindow(&window, c.extra, c.name);

        // Scales first and truncates afterwards; at scale 1.5 a width of 1165 gives 1747.5,
        // truncated to 1747, and 780 + 50 gives 1245, which the checks after the loop repeat.
        const QSize expected(int(std::trunc(1165 * scale)), int(std::trunc((780 + c.extra) * scale)));
        PictureWindow *buffer = Windows::existing<PictureWindow>();
        ASSERT_NE(buffer, nullptr);
        // The buffer holds the capture without being shown.
        EXPECT_FALSE(buffer->isVisible());
        EXPECT_EQ(buffer->DUT_out->backdrop().size(), expected);
        EXPECT_EQ(buffer->DUT_out->size(), expected);
        EXPECT_EQ(buffer->size(), expected);
        EXPECT_EQ(ui->saveRequests().last().suggestedName, c.name);

        QImage saved(path);
        ASSERT_FALSE(saved.isNull());
        EXPECT_EQ(saved.size(), expected);
        // The file read back matches the buffer pixel for pixel once both are in the same format.
        EXPECT_EQ(saved.convertToFormat(QImage::Format_ARGB32), buffer->DUT_out->backdrop());
        // Points 10 pixels in from each side must show the red and blue halves that Painted draws.
        EXPECT_EQ(saved.pixelColor(10, 10), QColor(Qt::red));
        EXPECT_EQ(saved.pixelColor(expected.width() - 10, 10), QColor(Qt::blue));
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), expected);
    }
    if (scale == 1.5) {
        EXPECT_EQ(WindowCapture::captureSize(&window, 50), QSize(1747, 1245));
        EXPECT_EQ(WindowCapture::captureSize(&window, 0), QSize(1747, 1170));
    }
}

TEST_F(WindowCaptureTest, CancelledSaveWritesNothingAndShowsNoMessage)
{
    Painted window;
    window.resize(300, 200);
    window.show();
    WindowCapture::CaptureWindow(&window, 0, "VX LogPlot WindowCapture.png"); // no answer queued = cancel
    // Exactly one dialog was asked for, and a cancel produces no message and no file.
    EXPECT_EQ(ui->saveRequests().size(), 1);
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // The capture still went to the picture buffer.
    ASSERT_NE(Windows::existing<PictureWindow>(), nullptr);
    EXPECT_FALSE(Windows::existing<PictureWindow>()->DUT_out->backdrop().isNull());
}

TEST_F(WindowCaptureTest, FailedWriteKeepsTheOldFileAndIsReportedWithTheProgramsWords)
{
    const QString path = QDir(dir.path()).filePath("missing folder/x.png");
    QString error;
    // Fails because the folder in the path does not exist, and a reason must come back.
    EXPECT_FALSE(WindowCapture::savePng(QImage(4, 4, QImage::Format_ARGB32), path, &error));
    EXPECT_FALSE(error.isEmpty());
    // An empty image is refused as well.
    EXPECT_FALSE(WindowCapture::savePng(QImage(), QDir(dir.path()).filePath("y.png"), &error));

    const QString old = unreplaceableFile(dir.path(), "old picture", ".png");
    Painted window;
    window.resize(100, 100);
    struct Case
    {
        QString wording; // set by the program at start-up
        QString target;
    };
    const QString noFile = fileInAFolderThatTakesNone(QStringLiteral("x.png"));
    // The three cases are: no wording, so the message is the bare reason; wording with a target
    // that cannot be created; and wording with the existing file as the target.
    for (const Case &c : {Case{QString(), noFile}, Case{"Not saved: ", noFile}, Case{"Not saved: ", old}}) {
        SCOPED_TRACE(c.target.toStdString());
        WindowCapture::setSaveFailedText(c.wording);
        ui->clearRecords();
        ui->queueSaveFile(c.target);
        // A failed write inside CaptureWindow must be reported as a message, not raised as an
        // exception.
        EXPECT_NO_THROW(WindowCapture::CaptureWindow(&window, 0, "x.png"));
        QString reason;
        // Calls savePng directly for the same target to get the reason that the message must
        // contain.
        EXPECT_FALSE(WindowCapture::savePng(WindowCapture::capture(&window), c.target, &reason));
        ASSERT_FALSE(reason.isEmpty());
        EXPECT_EQ(ui->messages(), QStringList{c.wording + reason});
    }
    // Resets the wording so that later tests start without it.
    WindowCapture::setSaveFailedText(QString());
    EXPECT_EQ(fileBytes(old), "old picture");
    // Only the earlier file is left in the folder, so no failed write left anything behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// A disk that fills as the picture is written is told as full, whether the
// picture is small (its bytes go out at the end) or large (the disk refuses
// them while it is encoded); only a picture the encoder cannot write is said
// to be unwritable as PNG. The earlier file stays in every case.
TEST_F(WindowCaptureTest, AFullDiskIsToldAsFullAndOnlyAFailedEncodingAsUnwritable)
{
    const QString path = QDir(dir.path()).filePath("x.png");
    {
        // Writes an earlier file at the target path, which every failing save below must leave
        // unchanged.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    QImage small(4, 4, QImage::Format_ARGB32);
    small.fill(Qt::red);
    QImage noisy(600, 600, QImage::Format_ARGB32); // about 1.4 MB as PNG
    quint32 seed = 1;
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, seed = seed * 1664525u + 1013904223u);
    const QString full = QStringLiteral("No space left on device");
    for (const QImage &picture : {small, noisy}) {
        SCOPED_TRACE(picture.width());
        QString error;
        FillingDisk disk(10);
        EXPECT_FALSE(WindowCapture::savePng(picture, path, &error));
        // The disk-full case must give exactly this text, and it must not be the encoding message.
        EXPECT_EQ(error, full);
    }
    {
        // As Capture Screen tells it, in the program's words.
        Painted window;
        window.resize(100, 100);
        WindowCapture::setSaveFailedText(QStringLiteral("Not saved: "));
        ui->queueSaveFile(path);
        FillingDisk disk(10);
        WindowCapture::CaptureWindow(&window, 0, "x.png");
        // Resets the wording straight after the capture so that later tests do not inherit it.
        WindowCapture::setSaveFailedText(QString());
        EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Not saved: ") + full});
    }
    // Wider than PNG allows: the encoder refuses it, with room on the disk.
    QImage tooWide(1000001, 1, QImage::Format_ARGB32);
    tooWide.fill(Qt::red);
    QString error;
    EXPECT_FALSE(WindowCapture::savePng(tooWide, path, &error));
    EXPECT_EQ(error, QStringLiteral("The picture could not be written as PNG."));

    EXPECT_EQ(fileBytes(path), "old picture");
    // Hidden files are listed too, so that no temporary file from the failed writes is left beside
    // x.png.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("x.png")});
}

// A window saves under the name it declares, with the extra height it declares.
TEST_F(WindowCaptureTest, AWindowCapturesUnderItsOwnNameAndExtraHeight)
{
    // Overrides both declarations, which CaptureWindow uses when it is called with the window
    // alone.
    class Declared : public VWindow
    {
    public:
        QString captureFileName() const override { return QStringLiteral("Declared WindowCapture.png"); }
        int captureExtraHeight() const override { return 30; }
    };
    Declared window;
    window.resize(200, 100);
    const QString path = QDir(dir.path()).filePath("declared.png");
    ui->queueSaveFile(path);
    WindowCapture::CaptureWindow(&window);
    EXPECT_EQ(ui->saveRequests().last().suggestedName, QStringLiteral("Declared WindowCapture.png"));
    // The saved size equals the computed capture size with the declared extra height of 30.
    EXPECT_EQ(QImage(path).size(), WindowCapture::captureSize(&window, 30));

    // A plain VWindow declares no name and no extra height.
    VWindow plain;
    EXPECT_EQ(plain.captureFileName(), QString());
    EXPECT_EQ(plain.captureExtraHeight(), 0);
}
