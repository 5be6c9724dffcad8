#include "corvinth/core/app/FileTypes1.h"
#include "corvinth/ui/app/Varnex.h"
#include "platform/core/FailureGuard.h"
#include "platform/core/MemoryTuning.h"
#include "platform/ui/VApplication.h"

using namespace corvinth;

int main(int argc, char **argv)
{
    // Histories and plots of a million samples are rebuilt on edits.
    MemoryTuning::keepFreedMemory();
    VApplication app(argc, argv);
    FileTypes1::_Initialize();
    Varnex varnex;
    FailureGuard::run([&] { varnex.Event_Open(); });
    return app.exec();
}
