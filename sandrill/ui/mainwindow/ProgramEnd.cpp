/*
 * Ends the program by running the action kept in a function-local static, or by quitting the event
 * loop when no action is set.
 */
#include "sandrill/ui/mainwindow/ProgramEnd.h"

#include <QCoreApplication>

namespace sandrill {

namespace {

std::function<void()> &action()
{
    static std::function<void()> a;
    return a;
}

} // namespace

void ProgramEnd::request()
{
    if (action())
        action()();
    else
        QCoreApplication::quit();
}

void ProgramEnd::setAction(std::function<void()> a) { action() = std::move(a); }

} // namespace sandrill
