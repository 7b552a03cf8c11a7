#pragma once

#include <string>

#include "documents/DocumentReaders.h"

// One reader per format; ReadFormattedDocument chooses among them. Each throws DocumentError.

FormattedDocument ReadPdf(const std::string& bytes, const DocumentReading& reading);
FormattedDocument ReadDocx(const std::string& bytes, const DocumentReading& reading);
FormattedDocument ReadOdt(const std::string& bytes, const DocumentReading& reading);
FormattedDocument ReadEpub(const std::string& bytes, const DocumentReading& reading);
