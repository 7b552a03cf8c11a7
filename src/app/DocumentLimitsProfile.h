#pragma once

#include "documents/DocumentReaders.h"

class CProfile;

/// The caps on reading one document, from the profile's [Documents] section: MaxPages (PDF pages)
/// and MaxTextMegabytes (text extracted). A key that is missing or not a positive number keeps
/// its default.
DocumentLimits ReadDocumentLimits(const CProfile& profile);
