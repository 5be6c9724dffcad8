#include "platform/ui/WindowBackingStore.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QLibrary>
#include <QWidget>

#include <cstdint>

void WindowBackingStore::keep(QWidget *window, bool keep)
{
#if QT_CONFIG(xcb)
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    // The X library Qt's own window-system plugin has loaded; resolved at run
    // time, so that the build needs no X headers.
    struct Cookie
    {
        unsigned int sequence;
    };
    using ChangeAttributes = Cookie (*)(xcb_connection_t *, std::uint32_t, std::uint32_t, const void *);
    static const auto change =
        reinterpret_cast<ChangeAttributes>(QLibrary::resolve(QStringLiteral("xcb"), 1, "xcb_change_window_attributes"));
    if (!change)
        return;
    constexpr std::uint32_t BackingStoreAttribute = 1u << 6;
    const std::uint32_t value = keep ? 1 /* when mapped */ : 0 /* not useful */;
    change(x11->connection(), static_cast<std::uint32_t>(window->winId()), BackingStoreAttribute, &value);
#else
    (void)window;
    (void)keep;
#endif
}
