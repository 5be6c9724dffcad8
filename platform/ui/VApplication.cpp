#include "platform/ui/VApplication.h"

#include "platform/core/FailureGuard.h"

#include <stdexcept>

VApplication::VApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool VApplication::notify(QObject *receiver, QEvent *event)
{
    // Last resort: guarded handlers report their own failures; this catches
    // what escaped code that is not guarded, before it reaches Qt's loop.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        FailureGuard::report(&e);
    } catch (...) {
        const std::runtime_error unknown("unknown failure");
        FailureGuard::report(&unknown);
    }
    return false;
}
