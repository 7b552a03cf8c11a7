#pragma once

// The result pages of a web search: H0.html, H1.html, ... in the pages folder (the temp folder of
// the work folder), numbered by the result's place in the result list. Their names come
// from that number alone, never from what an engine sent.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Whether an address may be a result: it starts with "http://" or "https://" (ignoring case).
bool IsWebAddress(std::string_view address);

/// The pages folder's "H<number>.html".
std::filesystem::path ResultPagePath(const std::filesystem::path& pagesFolder, int number);
/// The number of a result page's file name ("H12.html": 12), or nothing for any other name.
std::optional<int> ResultPageNumber(std::string_view fileName);

/// The description page the Google adapters write: the title, then each kept segment on a line.
std::string GoogleLayoutPage(std::string_view title, const std::vector<std::string>& segments);
/// The description page of the other engines: the title element says "description"; the body
/// holds the result's title, "<p>" and the description, when there is one.
std::string StandardLayoutPage(std::string_view title, const std::optional<std::string>& description);
/// A downloaded page as it is stored: every line followed by "\n".
std::string FullPage(const std::vector<std::string>& lines);
/// An NCBI abstract as it is stored: the lines from the first one holding "<dd>" up to the first
/// one from there holding "</dd>", in a page of its own.
std::string AbstractPage(const std::vector<std::string>& lines);

/// Creates the file anew with the bytes (an existing one is removed first, so that a link in its
/// place is replaced rather than followed). Throws FileError.
void WriteResultPage(const std::filesystem::path& file, std::string_view bytes);

/// Deletes every file directly in the folder; folders in it are left alone.
void DeleteFilesIn(const std::filesystem::path& folder);

// A search writes its description pages into a folder of their own, so that a search the user
// only looks at leaves the pages the extraction reads alone; they join those pages when the user
// takes the search's results.

/// The pages folder's "descriptions" folder.
std::filesystem::path DescriptionsFolder(const std::filesystem::path& pagesFolder);
/// Makes the descriptions folder, empty, for a new search. Throws FileError.
void ClearDescriptions(const std::filesystem::path& pagesFolder);
/// Replaces the result pages of the pages folder (and the note of their download) by the
/// description pages of the last search; returns how many there are. Throws FileError.
int InstallDescriptions(const std::filesystem::path& pagesFolder);

/// The note a full-text download that was handed to the document leaves beside its pages, with the
/// query they were found by; it tells a later search that the pages are the user's downloads.
void NoteFullTexts(const std::filesystem::path& pagesFolder, std::string_view query);
/// The query of the full texts the pages folder holds, or nothing when they are not downloads.
std::optional<std::string> FullTextsQuery(const std::filesystem::path& pagesFolder);
