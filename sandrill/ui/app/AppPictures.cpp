/*
 * Loads the program's pictures from compiled-in resources under ":/sandrill/" and caches each one
 * by file name in a function-local hash. Every getter goes through cached, which registers the
 * resource library before loading. applicationIcon gathers whichever of the four icon sizes load.
 */
#include "sandrill/ui/app/AppPictures.h"

#include <QHash>


// Defined outside the sandrill namespace because Q_INIT_RESOURCE may not be used inside one. The
// static flag makes the registration run only once.
static void initPictureResources()
{
    // The resources live in a static library; their registration must be referenced.
    static const bool once = [] {
        Q_INIT_RESOURCE(sandrill_app_icons);
        return true;
    }();
    (void)once;
}

namespace sandrill {

namespace {
QPixmap cached(const QString &fileName)
{
    static QHash<QString, QPixmap> store;
    // operator[] inserts a null pixmap for a new name, so a file that cannot be loaded stays null
    // in the store and is retried on every call.
    QPixmap &p = store[fileName];
    if (p.isNull()) {
        // Not loaded yet, or an earlier load found nothing: try again.
        initPictureResources();
        p.load(AppPictures::resourcePath(fileName));
    }
    return p;
}
} // namespace

QString AppPictures::resourcePath(const QString &fileName) { return QStringLiteral(":/sandrill/") + fileName; }

QPixmap AppPictures::X_icon() { return cached(QStringLiteral("X_icon.png")); }
QPixmap AppPictures::open_file() { return cached(QStringLiteral("open_file.png")); }
QPixmap AppPictures::save_file() { return cached(QStringLiteral("save_file.png")); }
QPixmap AppPictures::info() { return cached(QStringLiteral("info.png")); }
QPixmap AppPictures::RFT() { return cached(QStringLiteral("RFT.png")); }
QPixmap AppPictures::table() { return cached(QStringLiteral("table.png")); }

QIcon AppPictures::applicationIcon()
{
    QIcon icon;
    // A size whose file does not load is skipped, so the icon may hold fewer pictures or none.
    for (int size : {16, 32, 48, 256}) {
        const QPixmap p = cached(QStringLiteral("Sandrill_%1.png").arg(size));
        if (!p.isNull())
            icon.addPixmap(p);
    }
    return icon;
}

} // namespace sandrill
