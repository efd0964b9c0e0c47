#pragma once
// Layout of the version 2 data archive, shared by the engine's reader and the packer.
#include "core/Types.h"

constexpr u32 WAD_VERSION = 2;
constexpr u32 WAD_HEADER_SIZE = 8;        // version, entry count
constexpr u32 WAD_RECORD_SIZE = 92;       // name field, offset, uncompressed size, stored size
constexpr u32 WAD_NAME_FIELD_SIZE = 80;
constexpr u32 WAD_MAX_NAME_LENGTH = WAD_NAME_FIELD_SIZE - 1;  // room for the NUL
// Every name field is XOR-ed with this byte; its top bit tells a scrambled name from plain ASCII.
constexpr u8 WAD_NAME_KEY = 0xB7;
static_assert(WAD_NAME_KEY & 0x80, "the key's top bit marks scrambled names");
// zlib cannot expand data by more than about 1032:1; a larger recorded size is a damaged record.
constexpr u64 WAD_MAX_INFLATE_RATIO = 1032;
// No file the engine reads comes near this; an entry claiming more is a damaged record, refused
// before anything of its size is allocated.
constexpr u32 WAD_MAX_ENTRY_SIZE = 256u << 20;

// Little-endian helpers for the archive's fields.
inline u32 wadReadU32(const u8* p)
{
    return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24;
}

inline void wadWriteU32(u8* p, u32 value)
{
    p[0] = u8(value);
    p[1] = u8(value >> 8);
    p[2] = u8(value >> 16);
    p[3] = u8(value >> 24);
}
