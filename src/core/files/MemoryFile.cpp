/*
 * Loads a whole named file into an owned buffer when constructed, through the engine's file
 * manager or, without one, straight from disk.
 */
#include "core/files/MemoryFile.h"

#include <memory>

#include "core/files/FileManager.h"
#include "core/files/FileStream.h"
#include "core/files/InputStream.h"
#include "core/engine/Qel.h"

MemoryFile::MemoryFile(const std::string& fileName)
{
    if (fileName.empty()) return;
    std::unique_ptr<InputStream> stream;
    if (qel && qel->pFileManager) {
        stream = qel->pFileManager->open(fileName, &size);
    } else {
        // Without an engine (tools, tests) the name is a disk path.
        auto disk = std::make_unique<FileStream>(fileName, FILESTREAM_READ);
        // A failed open counts as 0 bytes, so its size of -1 never becomes a huge allocation.
        size = disk->bOk ? static_cast<u32>(disk->size) : 0;
        stream = std::move(disk);
    }
    if (!stream) {
        size = 0;
        return;
    }
    pData = new u8[size];
    u32 done = 0;
    while (done < size) {
        // A read may deliver less than asked, so the loop repeats until size is reached or nothing
        // comes; size then shrinks to what arrived.
        i32 got = stream->read(pData + done, static_cast<i32>(size - done));
        if (got <= 0) break;
        done += static_cast<u32>(got);
    }
    size = done;
}

MemoryFile::~MemoryFile()
{
    delete[] pData;
}
