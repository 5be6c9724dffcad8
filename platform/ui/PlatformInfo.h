#pragma once

// Name of the widget layer, for About texts and diagnostics.
class PlatformInfo
{
public:
    static const char *name();
};
