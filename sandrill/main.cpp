#include "platform/FailureGuard.h"
#include "platform/VApplication.h"
#include "sandrill/app/Varnex.h"

int main(int argc, char **argv)
{
    VApplication app(argc, argv);
    Varnex varnex;
    FailureGuard::run([&] { varnex.Event_Open(); });
    return app.exec();
}
