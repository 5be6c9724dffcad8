#include "platform/ui/Windows.h"

#include "platform/core/FailureGuard.h"
#include "platform/ui/WindowPlacement.h"

#include <QPointer>

#include <unordered_map>
#include <vector>

namespace {
// Live instances by class. A window that closes is removed at once, so the
// next reference creates a new one even before the old object is deleted.
std::unordered_map<std::type_index, QPointer<VWindow>> &registry()
{
    static std::unordered_map<std::type_index, QPointer<VWindow>> map;
    return map;
}
} // namespace

VWindow *Windows::find(std::type_index type)
{
    auto &map = registry();
    auto it = map.find(type);
    if (it == map.end())
        return nullptr;
    VWindow *w = it->second.data();
    if (!w || w->isClosed()) {
        map.erase(it);
        return nullptr;
    }
    return w;
}

VWindow *Windows::create(std::type_index type, const std::function<VWindow *()> &make)
{
    VWindow *w = make();
    // Registered before its open event, so that code reached from the open
    // event finds this instance instead of making a second one.
    registry()[type] = w;
    QPointer<VWindow> guard(w);
    FailureGuard::run([&] {
        w->buildForm();
        if (w->designedVisible())
            w->show();
        if (!w->isClosed())
            w->Event_Open();
        // The open event gives the window its designed place.
        if (!w->isClosed())
            WindowPlacement::fit(w);
    });
    // A window that closed itself is handed back this once; its object lives
    // until the event loop deletes it.
    return w;
}

void Windows::forget(VWindow *window)
{
    auto &map = registry();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->second.data() == window) {
            map.erase(it);
            return;
        }
    }
}

void Windows::closeAll()
{
    std::vector<QPointer<VWindow>> all;
    for (auto &entry : registry())
        all.push_back(entry.second);
    registry().clear();
    for (auto &w : all)
        delete w.data();
}

int Windows::count()
{
    int n = 0;
    for (auto &entry : registry())
        if (entry.second && !entry.second->isClosed())
            ++n;
    return n;
}
