#pragma once

#include <QIcon>
#include <QPixmap>

namespace sandrill {

// The program's pictures, loaded by file name from its resources on first use
// and kept for the rest of the run (a load that found nothing is tried again).
class AppPictures
{
public:
    static QPixmap X_icon();
    static QPixmap open_file();
    static QPixmap save_file();
    static QPixmap info();
    static QPixmap RFT();
    static QPixmap table();

    // The program's icon (16, 32, 48 and 256 pixels).
    static QIcon applicationIcon();

    // The resource path of a picture file ("X_icon.png" ...).
    static QString resourcePath(const QString &fileName);
};

} // namespace sandrill
