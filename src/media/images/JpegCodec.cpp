#include "media/images/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>

namespace {

// The library's standard error manager with its exit replaced: the message goes to our caller.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    ImageError error;
};

void my_error_exit(j_common_ptr cinfo)
{
    ErrorManager* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    manager->error = ImageError{"my_error_exit", text};
    std::longjmp(manager->jump, 1);
}

void silence(j_common_ptr, int) {}

void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

// The whole file is in the buffer already: asking for more means the file ended too early.
boolean kb_fill_input_buffer(j_decompress_ptr cinfo)
{
    ErrorManager* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    manager->error = ImageError{"kb_fill_input_buffer", "Should not ever be called."};
    std::longjmp(manager->jump, 1);
}

void skipInputData(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr* src = cinfo->src;
    if (count <= 0) return;
    // Never past the end of the buffer; reading on from there ends in kb_fill_input_buffer.
    size_t skip = size_t(count) < src->bytes_in_buffer ? size_t(count) : src->bytes_in_buffer;
    src->next_input_byte += skip;
    src->bytes_in_buffer -= skip;
}

ErrorManager* installErrors(ErrorManager& manager)
{
    jpeg_std_error(&manager.pub);
    manager.pub.error_exit = my_error_exit;
    manager.pub.emit_message = silence;  // warnings on damaged data are not worth a log line each
    return &manager;
}

}  // namespace

ImageError JpegCodec::decode(const u8* bytes, size_t size, DecodedImage& image)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager manager;
    cinfo.err = &installErrors(manager)->pub;
    jpeg_source_mgr source{};
    // Everything the jump may skip past is declared above it; pixels live in image (restored by caller).
    if (setjmp(manager.jump)) {
        jpeg_destroy_decompress(&cinfo);
        image.pixels.clear();
        return manager.error;
    }
    jpeg_create_decompress(&cinfo);
    // Whole-image buffers (progressive files) beyond this are refused by the library, not allocated.
    cinfo.mem->max_memory_to_use = 64L << 20;
    source.next_input_byte = bytes;
    source.bytes_in_buffer = size;
    source.init_source = initSource;
    source.fill_input_buffer = kb_fill_input_buffer;
    source.skip_input_data = skipInputData;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = termSource;
    cinfo.src = &source;

    jpeg_read_header(&cinfo, TRUE);
    if (i64(cinfo.image_width) * i64(cinfo.image_height) > MAX_IMAGE_PIXELS) {
        manager.error = ImageError{"MemoryImageFile::loadJPG", "JPEG is too large."};
        std::longjmp(manager.jump, 1);
    }
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components == 1) {
        manager.error = ImageError{"MemoryImageFile::loadJPG", "Not implemented."};
        std::longjmp(manager.jump, 1);
    }
    if (cinfo.output_components != 3) {
        manager.error = ImageError{"MemoryImageFile::loadJPG", "Only colour JPEGs are supported."};
        std::longjmp(manager.jump, 1);
    }
    image.width = i32(cinfo.output_width);
    image.height = i32(cinfo.output_height);
    image.bHasAlpha = 0;
    // Rows are added as they decode, so a damaged header claiming a huge image costs no more
    // memory than the data that actually follows it.
    image.pixels.clear();
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                cinfo.output_width * 3, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        jpeg_read_scanlines(&cinfo, row, 1);
        const JSAMPLE* p = row[0];
        image.pixels.resize(size_t(cinfo.output_scanline) * size_t(image.width));
        u32* out = &image.pixels[size_t(cinfo.output_scanline - 1) * size_t(image.width)];
        for (i32 x = 0; x < image.width; x++, p += 3) out[x] = u32(p[2]) | u32(p[1]) << 8 | u32(p[0]) << 16 | 0xFF000000u;
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return {};
}

bool JpegCodec::encode(i32 width, i32 height, const u32* pixels, int quality, std::vector<u8>& out, ImageError& error)
{
    jpeg_compress_struct cinfo{};
    ErrorManager manager;
    cinfo.err = &installErrors(manager)->pub;
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    std::vector<JSAMPLE> row(size_t(width) * 3);
    if (setjmp(manager.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        error = manager.error;
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const u32* in = pixels + size_t(cinfo.next_scanline) * size_t(width);
        for (i32 x = 0; x < width; x++) {
            row[size_t(x) * 3] = JSAMPLE(in[x] >> 16);
            row[size_t(x) * 3 + 1] = JSAMPLE(in[x] >> 8);
            row[size_t(x) * 3 + 2] = JSAMPLE(in[x]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    out.assign(buffer, buffer + length);
    std::free(buffer);
    return true;
}
