#pragma once

// The readers and writers of each vocabulary format behind ReadVocabulary and WriteVocabulary, and
// what they share: the file read a chunk at a time, the file written whole, and the tidying every
// reading ends with.

#include "vocabulary/VocabularyFiles.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Hands the bytes of the file, without a UTF-8 byte order mark, to `take` a chunk at a time and
/// tells `progress` after each. Throws VocabularyError when the file cannot be read, and
/// VocabularyError("Cancelled") when progress answers false.
void ReadInChunks(const std::filesystem::path& file, const ReadProgress& progress,
                  const std::function<void(std::string_view chunk)>& take);

/// Replaces the file with the bytes, leaving the old file whole when that fails; throws
/// VocabularyError.
void WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

/// Throws VocabularyError when the entry holds text that is not UTF-8, which no file form takes:
/// Raptor's serializers would cut it short.
void RequireUtf8(const std::filesystem::path& file, const Concept& entry);

/// Removes repeated labels and relations, keeping the first of each; of two preferred labels in one
/// language the first is kept and the other named in a warning.
void TidyVocabulary(CVocabulary& vocabulary, std::vector<std::string>& warnings);

/// Language tags and the names of columns are matched without regard to case, and kept in lower case.
std::string AsciiLowerCase(std::string_view text);

/// "FILE:LINE: what", the start of every message about a line of a file.
std::string LineMessage(const std::filesystem::path& file, std::size_t line, std::string_view what);

VocabularyReading ReadSkos(const std::filesystem::path& file, VocabularyFormat format, const ReadProgress& progress);
void WriteSkos(const CVocabulary& vocabulary, const std::filesystem::path& file, VocabularyFormat format,
               const VocabularyWriting& writing);

VocabularyReading ReadAnnifTsv(const std::filesystem::path& file, std::string_view language,
                               const ReadProgress& progress);
VocabularyReading ReadAnnifCsv(const std::filesystem::path& file, const ReadProgress& progress);
void WriteAnnifTsv(const CVocabulary& vocabulary, const std::filesystem::path& file, const VocabularyWriting& writing);
void WriteAnnifCsv(const CVocabulary& vocabulary, const std::filesystem::path& file, const VocabularyWriting& writing);
