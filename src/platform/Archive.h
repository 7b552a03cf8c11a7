#pragma once

// The persistent-object archive format of project files: little-endian integers and doubles,
// length-prefixed strings, counts, and object references that name a class the first time it
// appears and refer back to objects already stored. Reading checks every length against the bytes
// that are left, so a damaged or hostile file fails with ArchiveError and never allocates by a
// count it has not backed with bytes.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The archive is damaged, truncated or not of ours.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A class of objects the archive can store: its name and schema.
struct ArchiveClass {
    std::string_view name;
    std::uint16_t schema;
};

class CArchiveWriter {
public:
    void WriteU16(std::uint16_t value);
    void WriteU32(std::uint32_t value);
    void WriteDouble(double value);
    void WriteString(std::string_view text);
    void WriteCount(std::uint32_t count);
    /// Appends raw bytes (the text sections that follow the archive part).
    void WriteBytes(std::string_view bytes) { bytes_ += bytes; }

    /// Writes a reference to `object`: a back-reference when it was stored before, otherwise its
    /// class (named the first time) and then its payload, which `writePayload` writes.
    void WriteObject(const void* object, const ArchiveClass& cls, const std::function<void()>& writePayload);

    const std::string& Bytes() const { return bytes_; }

private:
    void WriteIndexTag(std::uint32_t index, bool isClass);

    std::string bytes_;
    std::uint32_t mapCount_ = 1;  ///< the next index; 0 is the null object
    std::unordered_map<const void*, std::uint32_t> objects_;
    std::unordered_map<std::string_view, std::uint32_t> classes_;
};

class CArchiveReader {
public:
    /// `classes` are every class the archive may name; they outlive the reader.
    CArchiveReader(std::string_view bytes, std::vector<const ArchiveClass*> classes)
        : bytes_(bytes), registry_(std::move(classes))
    {
    }

    std::uint16_t ReadU16();
    std::uint32_t ReadU32();
    double ReadDouble();
    std::string ReadString();
    std::uint32_t ReadCount();
    /// A line of the text part: bytes up to a line feed, without CR LF; nothing at the end.
    bool ReadLine(std::string& line);

    /// What an object reference names: nothing, a new object (whose payload follows), or an object
    /// read before. Objects are known by their index in the archive.
    struct Reference {
        enum Kind { Null, NewObject, BackReference } kind;
        std::uint32_t index;
    };
    /// Reads a reference to an object that must be of class `expected` (or null): a class not in
    /// the registry, another schema, or an object of another class is an ArchiveError.
    Reference ReadReference(const ArchiveClass& expected);

    std::size_t Remaining() const { return bytes_.size() - position_; }
    bool AtEnd() const { return position_ == bytes_.size(); }

private:
    const char* Take(std::size_t count);

    std::string_view bytes_;
    std::size_t position_ = 0;
    std::uint32_t mapCount_ = 1;
    std::vector<const ArchiveClass*> registry_;
    std::unordered_map<std::uint32_t, const ArchiveClass*> classes_;  ///< by class index
    std::unordered_map<std::uint32_t, const ArchiveClass*> objects_;  ///< the class of each object read
};
