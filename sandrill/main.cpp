#include "platform/core/FailureGuard.h"
#include "platform/core/MemoryTuning.h"
#include "platform/ui/VApplication.h"
#include "sandrill/ui/app/Varnex.h"

using namespace sandrill;

int main(int argc, char **argv)
{
    // Every edit rebuilds arrays of a million rows; keeping freed memory in the
    // process (instead of unmapping and faulting it in again) keeps that fast.
    MemoryTuning::keepFreedMemory();
    VApplication app(argc, argv);
    Varnex varnex;
    FailureGuard::run([&] { varnex.Event_Open(); });
    return app.exec();
}
