/*
 * Turns a window's pixels into an image sized by the main screen's scale, then hands it to
 * PictureWindow, the clipboard and a PNG file. capture builds the image, and savePng encodes it in
 * memory before writing it through TextFileSave. CaptureWindow runs these in that order with the
 * save dialog between them, and reports a failed write with the program's message prefix.
 */
#include "platform/ui/WindowCapture.h"

#include "platform/ui/Interaction.h"
#include "platform/ui/PictureWindow.h"
#include "platform/core/TextFileSave.h"
#include "platform/core/VFailure.h"
#include "platform/ui/Windows.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QIODevice>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {
// The start of the failed-write message, set by the program.
QString &failedText()
{
    // Empty until the program sets it, so the message is then the reason alone.
    static QString text;
    return text;
}
} // namespace

double WindowCapture::screenScale()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // Without any screen the scale is 1.0.
    return screens.isEmpty() ? 1.0 : screens.first()->devicePixelRatio();
}

QSize WindowCapture::captureSize(QWidget *window, int extraHeight)
{
    // Truncated toward zero, each with the main screen's scale factor.
    const double scale = screenScale();
    const int w = static_cast<int>(std::trunc(window->width() * scale));
    // Example: 301 x 200 with extraHeight 30 at scale 1.5 gives 451 x 345 (451.5 truncated).
    const int h = static_cast<int>(std::trunc((window->height() + extraHeight) * scale));
    // Clamped so that a negative extraHeight larger than the height gives an empty size rather
    // than a negative one.
    return QSize(std::max(0, w), std::max(0, h));
}

QImage WindowCapture::capture(QWidget *window, int extraHeight)
{
    if (!window)
        throw VFailure(VFailure::Kind::NilObject, "no window to capture");
    const QSize size = captureSize(window, extraHeight);
    QImage picture(size, QImage::Format_ARGB32);
    // The window colour fills what the grab does not cover, such as the extraHeight band below it.
    picture.fill(window->palette().color(QPalette::Window));
    // An empty size returns the filled empty image without grabbing.
    if (size.isEmpty())
        return picture;
    QPixmap pixels = window->grab();
    pixels.setDevicePixelRatio(1.0); // copy device pixel for device pixel
    QPainter g(&picture);
    g.drawPixmap(0, 0, pixels);
    g.end();
    return picture;
}

bool WindowCapture::savePng(const QImage &picture, const QString &path, QString *error)
{
    auto failed = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (picture.isNull())
        return failed(QStringLiteral("There is no picture to save."));
    // Encoded in memory first: a failing write never reaches the encoder
    // (Qt's PNG writer loses its row buffer when a write stops it), and a
    // failed encoding is told apart from a disk that refused the bytes.
    bool encoded = false;
    const QByteArray png = TextFileSave::collect([&](QIODevice &device) { return encoded = picture.save(&device, "PNG"); });
    // encoded holds save's own result, kept apart from whatever collect returns.
    if (!encoded)
        return failed(QStringLiteral("The picture could not be written as PNG."));
    QString why;
    if (TextFileSave::saveAtomically(
            path, [&](QIODevice &device) { return device.write(png) == png.size(); }, &why))
        return true;
    return failed(why.isEmpty() ? QStringLiteral("The picture could not be written as PNG.") : why);
}

void WindowCapture::CaptureWindow(QWidget *window, int extraHeight, const QString &defaultName)
{
    // Captured first, so a null window throws before the clipboard or PictureWindow changes.
    const QImage picture = capture(window, extraHeight);

    PictureWindow *buffer = Windows::ref<PictureWindow>();
    buffer->setPicture(picture);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(picture);

    const QString path = Interaction::instance().saveFile(QString(), QString(), defaultName,
                                                          QStringLiteral("png (*.png)"));
    // An empty path means the dialog was cancelled; the picture still stays on the clipboard and
    // in PictureWindow.
    if (path.isEmpty())
        return;
    QString error;
    if (!savePng(picture, path, &error))
        Interaction::instance().messageBox(saveFailedText() + error, Interaction::Ok);
}

void WindowCapture::setSaveFailedText(const QString &text) { failedText() = text; }

QString WindowCapture::saveFailedText() { return failedText(); }

void WindowCapture::CaptureWindow(VWindow *window)
{
    CaptureWindow(window, window->captureExtraHeight(), window->captureFileName());
}
