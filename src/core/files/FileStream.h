#pragma once
// A disk file opened in binary mode for reading (flag 1) or writing (flag 2). Never fails loudly:
// bOk tells whether the file is open.
#include <cstdio>
#include <string>

#include "core/files/InputStream.h"

enum FileStreamMode : i32 {
    FILESTREAM_READ = 1,
    FILESTREAM_WRITE = 2,
};

class FileStream : public InputStream {
public:
    // Reading wins when both flags are given. Either way the open takes regular files only and never
    // blocks. Files written are created for the user alone (0600), and a symbolic link planted at
    // the path is refused rather than followed.
    FileStream(const std::string& fileName, i32 mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    i32 read(void* buffer, i32 count) override;
    // False when the file is not open or the bytes could not all be written (a full disk).
    bool write(const void* bytes, i32 count);
    // The text and "\r\n"; nothing when the file is not open. Flushed at once, so a crash keeps it.
    // False when the line could not be written.
    bool writeLine(const std::string& text);
    // Moves the read position to an absolute offset; false when not open or out of reach.
    bool seek(i32 offset);
    // False when buffered bytes could not be written out.
    bool close();

    i32 size = 0;  // reading: the file's length, -1 when it failed to open; writing: 0
    bool bOk = false;
    // Why the file could not be opened (a folder, a FIFO, a link, no right, ...), for messages;
    // empty when open.
    std::string failure;

private:
    void openForReading(const std::string& fileName);
    void openForWriting(const std::string& fileName);

    std::FILE* file = nullptr;
};
