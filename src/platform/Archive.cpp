/*
 * Turns numbers, strings and object graphs into bytes and back. Writer and reader each run one
 * counter, starting at 1, that numbers classes and objects together in the order they first
 * appear. A first appearance does not store its number, so both sides must count at the same
 * points for later references to match. The reader moves one position forward through the bytes,
 * and its calls must mirror the order of the writer's, since plain values carry no type mark.
 */
#include "platform/Archive.h"

#include <cstring>

namespace {

constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000;
constexpr std::uint32_t kMaxMapCount = 0x3FFFFFFE;

}  // namespace

// Writing ---------------------------------------------------------------------------------------

void CArchiveWriter::WriteU16(std::uint16_t value)
{
    bytes_.push_back(static_cast<char>(value & 0xFF));
    bytes_.push_back(static_cast<char>(value >> 8));
}

void CArchiveWriter::WriteU32(std::uint32_t value)
{
    WriteU16(static_cast<std::uint16_t>(value & 0xFFFF));
    WriteU16(static_cast<std::uint16_t>(value >> 16));
}

void CArchiveWriter::WriteDouble(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    WriteU32(static_cast<std::uint32_t>(bits));
    WriteU32(static_cast<std::uint32_t>(bits >> 32));
}

// The length takes one byte below 0xFF, otherwise 0xFF and 16 bits, and for long texts 0xFFFF and
// 32 bits more: 300 characters begin with FF 2C 01. The 16-bit form stops short of 0xFFFE because
// ReadString takes that value for the mark of a wide-character string.
void CArchiveWriter::WriteString(std::string_view text)
{
    if (text.size() < 0xFF) {
        bytes_.push_back(static_cast<char>(text.size()));
    } else {
        bytes_.push_back(static_cast<char>(0xFF));
        if (text.size() < 0xFFFE) {
            WriteU16(static_cast<std::uint16_t>(text.size()));
        } else {
            WriteU16(0xFFFF);
            WriteU32(static_cast<std::uint32_t>(text.size()));
        }
    }
    bytes_ += text;
}

// 0xFFFF is the escape to the long form, so a count of 65535 already needs it: FF FF, then FF FF
// 00 00.
void CArchiveWriter::WriteCount(std::uint32_t count)
{
    if (count < 0xFFFF) {
        WriteU16(static_cast<std::uint16_t>(count));
    } else {
        WriteU16(0xFFFF);
        WriteU32(count);
    }
}

// Index 5 becomes 0x0005 for an object and 0x8005 for a class. From 0x7FFF on the long form is
// needed: as an object index that value is the escape itself, and with the class bit it would read
// as kNewClassTag.
void CArchiveWriter::WriteIndexTag(std::uint32_t index, bool isClass)
{
    if (index < kBigObjectTag) {
        WriteU16(static_cast<std::uint16_t>(isClass ? kClassTag | index : index));
    } else {
        WriteU16(kBigObjectTag);
        WriteU32(isClass ? kBigClassTag | index : index);
    }
}

void CArchiveWriter::WriteObject(const void* object, const ArchiveClass& cls, const std::function<void()>& writePayload)
{
    if (!object) {
        WriteU16(kNullTag);
        return;
    }
    // Identity is the address alone, so a stored object must stay in place until writing ends;
    // another one at a reused address would be taken for it.
    if (const auto stored = objects_.find(object); stored != objects_.end()) {
        WriteIndexTag(stored->second, false);
        return;
    }
    if (const auto known = classes_.find(cls.name); known != classes_.end()) {
        WriteIndexTag(known->second, true);
    } else {
        WriteU16(kNewClassTag);
        WriteU16(cls.schema);
        WriteU16(static_cast<std::uint16_t>(cls.name.size()));
        bytes_ += cls.name;
        // The map keeps a view of the name, whose characters must outlive the writer.
        classes_.emplace(cls.name, mapCount_++);
    }
    // Registered before its payload, so a payload that leads back here writes a back-reference
    // instead of recursing without end. The first object gets 2, as its class took 1.
    objects_.emplace(object, mapCount_++);
    writePayload();
}

// Reading ---------------------------------------------------------------------------------------

const char* CArchiveReader::Take(std::size_t count)
{
    if (count > Remaining()) throw ArchiveError("The project file ends too early: it is truncated or damaged.");
    const char* at = bytes_.data() + position_;
    position_ += count;
    return at;
}

std::uint16_t CArchiveReader::ReadU16()
{
    // Plain char may be signed, and a byte of 0x80 or more would then spread its sign over the
    // upper bits.
    const auto* p = reinterpret_cast<const unsigned char*>(Take(2));
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t CArchiveReader::ReadU32()
{
    // The low half is read in its own statement because the operands of | have no fixed order of
    // evaluation.
    const std::uint32_t low = ReadU16();
    return low | static_cast<std::uint32_t>(ReadU16()) << 16;
}

double CArchiveReader::ReadDouble()
{
    const std::uint64_t low = ReadU32();
    const std::uint64_t bits = low | static_cast<std::uint64_t>(ReadU32()) << 32;
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string CArchiveReader::ReadString()
{
    std::uint32_t length = static_cast<unsigned char>(*Take(1));
    if (length == 0xFF) {
        length = ReadU16();
        if (length == 0xFFFE) throw ArchiveError("The project file holds a wide-character string, which is not ours.");
        if (length == 0xFFFF) length = ReadU32();
    }
    return std::string(Take(length), length);
}

std::uint32_t CArchiveReader::ReadCount()
{
    const std::uint16_t count = ReadU16();
    return count == 0xFFFF ? ReadU32() : count;
}

bool CArchiveReader::ReadLine(std::string& line)
{
    if (AtEnd()) return false;
    const std::string_view rest = bytes_.substr(position_);
    const auto feed = rest.find('\n');
    // Without a line feed, the search gives npos and the whole rest becomes the last line. An
    // empty line still returns true; only the end of the bytes returns false.
    line.assign(rest.substr(0, feed));
    position_ += feed == std::string_view::npos ? rest.size() : feed + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

CArchiveReader::Reference CArchiveReader::ReadReference(const ArchiveClass& expected)
{
    const std::uint16_t tag = ReadU16();
    if (tag == kNullTag) return {Reference::Null, 0};
    const ArchiveClass* cls = nullptr;
    if (tag == kNewClassTag) {
        const std::uint16_t schema = ReadU16();
        const std::uint16_t nameLength = ReadU16();
        const std::string_view name(Take(nameLength), nameLength);
        for (const ArchiveClass* candidate : registry_)
            if (candidate->name == name) cls = candidate;
        if (!cls) throw ArchiveError("The project file holds an object of the unknown class \"" + std::string(name) + "\".");
        if (schema != cls->schema)
            throw ArchiveError("The project file was written with another version of class " + std::string(name) + ".");
        if (mapCount_ >= kMaxMapCount) throw ArchiveError("The project file holds too many objects.");
        classes_.emplace(mapCount_++, cls);
    } else {
        // Both forms are brought to the 32-bit layout, with the class mark in the top bit: 0x8005
        // becomes 0x80000005.
        const std::uint32_t indexTag = tag == kBigObjectTag
                                           ? ReadU32()
                                           : (static_cast<std::uint32_t>(tag & kClassTag) << 16) | (tag & ~kClassTag);
        if (!(indexTag & kBigClassTag)) {
            const auto object = objects_.find(indexTag);
            if (object == objects_.end())
                throw ArchiveError("The project file refers back to an object that does not exist.");
            // Classes are compared by address, so callers must pass the same ArchiveClass instance
            // that is in the registry.
            if (object->second != &expected)
                throw ArchiveError("The project file holds an object of a class that does not belong there.");
            return {Reference::BackReference, indexTag};
        }
        const auto known = classes_.find(indexTag & ~kBigClassTag);
        if (known == classes_.end()) throw ArchiveError("The project file refers to a class it never named.");
        cls = known->second;
    }
    if (cls != &expected) throw ArchiveError("The project file holds an object of a class that does not belong there.");
    if (mapCount_ >= kMaxMapCount) throw ArchiveError("The project file holds too many objects.");
    // The object is known before the caller reads its payload, so a reference inside that payload
    // may name an object that is still being filled.
    objects_.emplace(mapCount_, cls);
    return {Reference::NewObject, mapCount_++};
}
