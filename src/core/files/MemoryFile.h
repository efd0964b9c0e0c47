#pragma once
// One whole file, read by name through the file manager (archive or disk, by its rule) into memory.
#include <string>

#include "core/objects/QelBase.h"

class MemoryFile : public QelBase {
public:
    // An empty name gives an empty file; a missing file is fatal inside the file manager.
    explicit MemoryFile(const std::string& fileName);
    ~MemoryFile() override;

    u8* pData = nullptr;
    u32 size = 0;
};
