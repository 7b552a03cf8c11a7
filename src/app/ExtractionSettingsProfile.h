#pragma once

#include "extraction/ExtractionSettings.h"

class CProfile;

/// The extraction settings the user last confirmed, kept in the profile's [Extraction] section so
/// that the desktop program starts with them. A key that is missing or out of its range keeps its
/// default.
ExtractionSettings ReadExtractionSettings(const CProfile& profile);
void WriteExtractionSettings(CProfile& profile, const ExtractionSettings& settings);
