/*
 * Returns a fixed string literal, so callers never free it.
 */
#include "platform/ui/PlatformInfo.h"

const char *PlatformInfo::name() { return "Varnex platform layer over Qt 6"; }
