#pragma once

#include <cstdlib>

/// The environment's whole number `name`, or `fallback` when it is not set: how the long fault
/// runs of scripts/faults scale a test the suite runs small.
inline int EnvironmentSetting(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}
