#pragma once

// Owners of the Raptor objects the SKOS reader and writer use, each freed by its own function at
// the end of its owner's scope. Only the vocabulary files' sources include Raptor.

#include <raptor2.h>

#include <memory>
#include <string_view>

template <auto Free>
struct RaptorFree {
    template <typename T>
    void operator()(T* object) const
    {
        Free(object);
    }
};

using RaptorWorld = std::unique_ptr<raptor_world, RaptorFree<raptor_free_world>>;
using RaptorParser = std::unique_ptr<raptor_parser, RaptorFree<raptor_free_parser>>;
using RaptorSerializer = std::unique_ptr<raptor_serializer, RaptorFree<raptor_free_serializer>>;
using RaptorIostream = std::unique_ptr<raptor_iostream, RaptorFree<raptor_free_iostream>>;
using RaptorUri = std::unique_ptr<raptor_uri, RaptorFree<raptor_free_uri>>;
using RaptorStatement = std::unique_ptr<raptor_statement, RaptorFree<raptor_free_statement>>;
using RaptorMemory = std::unique_ptr<void, RaptorFree<raptor_free_memory>>;

/// Raptor takes its strings as unsigned bytes.
inline const unsigned char* RaptorBytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

/// A world whose messages go to `handler`, opened; nothing when Raptor cannot make one.
inline RaptorWorld OpenRaptorWorld(void* userData, raptor_log_handler handler)
{
    RaptorWorld world(raptor_new_world());
    // The handler is set before the world opens, which is when Raptor wants it.
    if (world &&
        (raptor_world_set_log_handler(world.get(), userData, handler) != 0 || raptor_world_open(world.get()) != 0))
        world.reset();
    return world;
}
