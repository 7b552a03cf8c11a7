#pragma once

#include "extraction/RankingModel.h"

#include <filesystem>
#include <string>
#include <string_view>

/// The ranking model as a file of its own, the form in which the program ships a model trained on
/// public keyphrase sets (data/en/ranking.kvr). Little-endian, whole numbers as LEB128 varints:
///
///     "KVRANK" 1               magic and format version
///     kind                     0 logistic regression, 1 boosted trees
///     training documents
///     feature count, names     each name its length and bytes; splits and weights refer to them
///     logistic: bias, one weight a feature (float64)
///     boosted:  base margin (float64), trees; a tree its node count, then each node: its feature
///               + 1 (0 for a leaf), its threshold or leaf value (float32), a split's yes, no and
///               missing children
///     phrase statistics        count, then by key in byte order: the bytes shared with the last
///                              key, the rest's length and bytes, documents, keyphrase documents
///     FNV-1a 64 of all the bytes before it
///
/// Features are named, as in the thesaurus database, so that a model of another version is read
/// by name or refused. The same model always gives the same bytes.
std::string EncodeRankingModel(const CRankingModel& model);

/// The model of bytes EncodeRankingModel wrote. Throws std::invalid_argument saying what is wrong:
/// not a model, another format version, cut short, damaged (the checksum), or a feature this
/// version does not compute.
CRankingModel DecodeRankingModel(std::string_view bytes);

/// Writes the model to the file, replacing it. Throws FileError naming the file.
void WriteRankingModelFile(const std::filesystem::path& file, const CRankingModel& model);

/// Where the program's data folder (ProgramFolders::data) holds the shipped model.
std::filesystem::path ShippedRankingModelFile(const std::filesystem::path& dataFolder);

/// The model of the file. Throws FileError naming the file when it is missing, cannot be read or
/// does not decode.
CRankingModel ReadRankingModelFile(const std::filesystem::path& file);
