#pragma once

#include <QImage>
#include <QString>

class QWidget;
class VWindow;

// Window capture: the window's pixels as a picture of exactly
// trunc(width * scale) x trunc((height + extraHeight) * scale) device pixels,
// scale being the scale factor of the main screen (screen 0).
class WindowCapture
{
public:
    static double screenScale();
    static QSize captureSize(QWidget *window, int extraHeight = 0);
    static QImage capture(QWidget *window, int extraHeight = 0);

    // Writes the picture as PNG through QSaveFile (an existing file is kept
    // when the write fails). On failure returns false with a message in *error.
    static bool savePng(const QImage &picture, const QString &path, QString *error = nullptr);

    // The capture of a "Capture Screen" button: captures the window, puts the
    // picture on the clipboard and into PictureWindow.DUT_out (sized to it),
    // then offers to save it as PNG under defaultName. A cancelled dialog
    // writes nothing; a failed write keeps any earlier file and is reported
    // in a message: saveFailedText() followed by the reason.
    static void CaptureWindow(QWidget *window, int extraHeight, const QString &defaultName);
    // The same with the name and extra height the window declares.
    static void CaptureWindow(VWindow *window);

    // The start of the failed-write message; each program sets its own
    // wording at start-up (empty: the reason alone).
    static void setSaveFailedText(const QString &text);
    static QString saveFailedText();
};
