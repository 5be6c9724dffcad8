#pragma once

#include "platform/core/FailureGuard.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace sandrill {

// Plot window tests: fresh globals and windows, scripted dialogs in `ui`, and
// failures that reach the application's handler counted in `failures`
// instead of shown. A wait cursor left by one test never leaks into the next.
class PlotWindowTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalData::resetAll();
        Windows::closeAll();
        ui = ScriptedInteraction::installNew();
        FailureGuard::setHandler([this](const std::exception *) {
            ++failures;
            return true;
        });
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
    void TearDown() override
    {
        Windows::closeAll();
        FailureGuard::clearHandler();
        Interaction::install(nullptr);
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    ScriptedInteraction *ui = nullptr;
    int failures = 0;
};

} // namespace sandrill
