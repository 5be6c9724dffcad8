#include "platform/FailureGuard.h"
#include "platform/VApplication.h"
#include "sandrill/app/Varnex.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char **argv)
{
#if defined(__GLIBC__)
    // Every edit rebuilds arrays of a million rows; keeping freed memory in the
    // process (instead of unmapping and faulting it in again) keeps that fast.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif
    VApplication app(argc, argv);
    Varnex varnex;
    FailureGuard::run([&] { varnex.Event_Open(); });
    return app.exec();
}
