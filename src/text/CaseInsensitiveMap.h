#pragma once

#include "text/Characters.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// A hash map from text to values in which keys equal ignoring case are one key. Lookups neither
/// copy nor fold the text they are given, and probe a compact array of hashes, so that a miss (the
/// usual answer when weighing candidates against a thesaurus) costs about one cache line.
template <typename Value>
class CCaseInsensitiveMap {
public:
    /// Stores the value unless the key is there already (the first one stays); returns the stored value.
    Value& TryEmplace(std::string_view key, Value value)
    {
        const std::uint64_t hash = HashIgnoringCase(key);
        if (const Value* found = FindHashed(key, hash)) return const_cast<Value&>(*found);
        if ((entries_.size() + 1) * 2 > slots_.size()) Grow(slots_.size() * 2);
        entries_.push_back({std::string(key), std::move(value)});
        slots_[FreeSlot(hash)] = Slot{Fingerprint(hash), static_cast<std::uint32_t>(entries_.size())};
        return entries_.back().second;
    }

    /// Makes room for `count` keys without growing.
    void Reserve(std::size_t count)
    {
        entries_.reserve(count);
        if (count * 2 > slots_.size()) Grow(count * 2);
    }

    const Value* Find(std::string_view key) const { return FindHashed(key, HashIgnoringCase(key)); }
    Value* Find(std::string_view key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t Size() const { return entries_.size(); }

private:
    const Value* FindHashed(std::string_view key, std::uint64_t hash) const
    {
        if (slots_.empty()) return nullptr;
        const std::uint32_t fingerprint = Fingerprint(hash);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = hash & mask; slots_[at].entry != 0; at = (at + 1) & mask) {
            if (slots_[at].fingerprint != fingerprint) continue;
            const auto& [storedKey, value] = entries_[slots_[at].entry - 1];
            if (EqualsIgnoreCase(storedKey, key)) return &value;
        }
        return nullptr;
    }

    struct Slot {
        std::uint32_t fingerprint = 0;
        std::uint32_t entry = 0;  ///< position in entries_ plus one; 0 marks an empty slot
    };

    static std::uint32_t Fingerprint(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

    std::size_t FreeSlot(std::uint64_t hash) const
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = hash & mask;
        while (slots_[at].entry != 0) at = (at + 1) & mask;
        return at;
    }

    void Grow(std::size_t atLeast)
    {
        std::size_t size = 16;
        while (size < atLeast) size *= 2;
        slots_.assign(size, Slot{});
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const std::uint64_t hash = HashIgnoringCase(entries_[i].first);
            slots_[FreeSlot(hash)] = Slot{Fingerprint(hash), static_cast<std::uint32_t>(i + 1)};
        }
    }

    std::vector<Slot> slots_;
    std::vector<std::pair<std::string, Value>> entries_;
};
