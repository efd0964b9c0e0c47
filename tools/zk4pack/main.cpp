// zk4pack OUTPUT.dat DIR
// Packs every regular file below DIR into a data archive (entries zlib-compressed when that
// saves at least 5%, otherwise raw). Exit status 1 with a message when it cannot.
#include <cstdio>
#include <string>

#include "core/files/WadPacker.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zk4pack OUTPUT.dat DIR\n");
        return 2;
    }
    std::string error;
    size_t count = 0;
    if (!WadPacker::packFolder(argv[1], argv[2], error, &count)) {
        std::fprintf(stderr, "zk4pack: %s\n", error.c_str());
        return 1;
    }
    std::printf("zk4pack: %zu entries written to %s\n", count, argv[1]);
    return 0;
}
