#include "platform/audio/VorbisDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/OutputRates.h"
#include "platform/audio/VorbisSetupCheck.h"

namespace platform {

namespace {

// A part's rate must be one the output could run at: the parts are resampled by their ratio.
bool rateAllowed(long rate)
{
    return rate >= MIN_OUTPUT_RATE && rate <= MAX_OUTPUT_RATE;
}

// An audio packet gives at most half of the largest Vorbis block (8192) and takes at least one
// byte and its lacing value.
constexpr double MAX_FRAMES_PER_BYTE = 4096.0 / 2.0;

}  // namespace

VorbisDecoder::~VorbisDecoder()
{
    if (isOpen) ov_clear(&file);
}

size_t VorbisDecoder::readCallback(void* buffer, size_t size, size_t count, void* source)
{
    auto* self = static_cast<VorbisDecoder*>(source);
    if (size == 0) return 0;
    const size_t wanted = size * count;
    const size_t available = self->length - self->cursor;
    const size_t taken = std::min(wanted, available) / size * size;
    std::memcpy(buffer, self->bytes + self->cursor, taken);
    self->cursor += taken;
    return taken / size;
}

int VorbisDecoder::seekCallback(void* source, ogg_int64_t offset, int whence)
{
    auto* self = static_cast<VorbisDecoder*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = ogg_int64_t(self->cursor);
    else if (whence == SEEK_END) base = ogg_int64_t(self->length);
    else if (whence != SEEK_SET) return -1;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(self->length)) return -1;
    self->cursor = size_t(target);
    return 0;
}

long VorbisDecoder::tellCallback(void* source)
{
    return long(static_cast<VorbisDecoder*>(source)->cursor);
}

AudioError VorbisDecoder::open(const u8* data, size_t size)
{
    if (isOpen) {
        ov_clear(&file);
        isOpen = false;
    }
    if (!data || size == 0) return AUDIO_ERROR_FILEFORM;
    bytes = data;
    length = size;
    cursor = 0;
    staged.clear();
    stagedPosition = 0.0;
    stagedRate = 0;
    const ov_callbacks callbacks = {readCallback, seekCallback, nullptr, tellCallback};
    if (ov_open_callbacks(this, &file, nullptr, 0, callbacks) != 0) return AUDIO_ERROR_FILEFORM;
    isOpen = true;
    // libvorbis would divide by zero on some damaged setup headers: each link is refused first.
    for (int link = 0; link < ov_streams(&file); ++link)
        if (!linkDecodable(link)) return AUDIO_ERROR_FORMAT;
    // The sound takes the first link's format; vorbisfile leaves a chained file positioned at its
    // last link once it has scanned them, so decoding starts again from the first.
    if (ov_streams(&file) > 1 && ov_pcm_seek(&file, 0) != 0) return AUDIO_ERROR_FILEFORM;
    const vorbis_info* info = ov_info(&file, 0);
    if (!info || info->channels < 1 || info->channels > 2) return AUDIO_ERROR_FORMAT;
    for (int link = 0; link < ov_streams(&file); ++link) {
        const vorbis_info* part = ov_info(&file, link);
        if (!part || !rateAllowed(part->rate)) return AUDIO_ERROR_FORMAT;
    }
    frequency = i32(info->rate);
    channels = info->channels;
    return AUDIO_OK;
}

bool VorbisDecoder::linkDecodable(int link)
{
    const vorbis_info* info = ov_info(&file, link);
    if (!info || !file.offsets || !file.serialnos) return false;
    const ogg_int64_t begin = file.offsets[link];
    // vorbisfile ends the last link at its last page's start, which may be the setup header's.
    const ogg_int64_t end = link + 1 < ov_streams(&file) ? file.offsets[link + 1] : ogg_int64_t(length);
    if (begin < 0 || begin > end || end > ogg_int64_t(length)) return false;
    // vorbisfile took the link's headers from the first packets of its Vorbis stream, read from
    // the link's first page on.
    const int serial = int(file.serialnos[link]);
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);
    size_t at = size_t(begin);
    int packets = 0;
    bool found = false;
    bool decodable = false;
    while (!found) {
        ogg_page page;
        const int paged = ogg_sync_pageout(&sync, &page);
        if (paged == 0) {
            if (at >= size_t(end)) break;
            const size_t chunk = std::min<size_t>(4096, size_t(end) - at);
            char* buffer = ogg_sync_buffer(&sync, long(chunk));
            if (!buffer) break;
            std::memcpy(buffer, bytes + at, chunk);
            ogg_sync_wrote(&sync, long(chunk));
            at += chunk;
            continue;
        }
        if (paged < 0 || ogg_page_serialno(&page) != serial || ogg_stream_pagein(&stream, &page) != 0) continue;
        ogg_packet packet;
        int got = 0;
        while (!found && (got = ogg_stream_packetout(&stream, &packet)) != 0) {
            if (got < 0 || ++packets < 3) continue;
            found = true;
            decodable = VorbisSetupCheck::decodable(packet.packet, size_t(packet.bytes), info->channels);
        }
    }
    ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return decodable;
}

void VorbisDecoder::convertChannels(float** planes, int linkChannels, long frames, float* target) const
{
    if (channels == 1) {
        if (linkChannels == 1) {
            std::memcpy(target, planes[0], size_t(frames) * sizeof(float));
        } else {
            for (long i = 0; i < frames; ++i) target[i] = 0.5f * (planes[0][i] + planes[1][i]);
        }
    } else {
        const float* right = planes[linkChannels > 1 ? 1 : 0];
        for (long i = 0; i < frames; ++i) {
            target[2 * i] = planes[0][i];
            target[2 * i + 1] = right[i];
        }
    }
}

u32 VorbisDecoder::takeResampled(float* out, u32 maxFrames)
{
    const size_t width = size_t(channels);
    const size_t frames = staged.size() / width;
    const double step = double(stagedRate) / double(frequency);
    u32 made = 0;
    // Linear between the two staged frames around each output frame's position.
    while (made < maxFrames) {
        const size_t i = size_t(stagedPosition);
        if (i + 1 >= frames) break;
        const float t = float(stagedPosition - double(i));
        for (size_t c = 0; c < width; ++c)
            out[size_t(made) * width + c] = staged[i * width + c] * (1.0f - t) + staged[(i + 1) * width + c] * t;
        ++made;
        stagedPosition += step;
    }
    // The frame the next position starts from stays.
    const size_t consumed = std::min(size_t(stagedPosition), frames);
    staged.erase(staged.begin(), staged.begin() + std::ptrdiff_t(consumed * width));
    stagedPosition -= double(consumed);
    return made;
}

u32 VorbisDecoder::read(float* out, u32 maxFrames)
{
    if (!isOpen) return 0;
    u32 done = 0;
    int damagedPages = 0;
    const size_t width = size_t(channels);
    while (done < maxFrames) {
        if (!staged.empty()) {
            done += takeResampled(out + size_t(done) * width, maxFrames - done);
            if (done == maxFrames) break;
        }
        float** planes = nullptr;
        int section = 0;
        const long got = ov_read_float(&file, &planes, int(std::min<u32>(maxFrames - done, 4096)), &section);
        if (got == 0) break;
        if (got < 0) {
            // A hole in the data: vorbisfile skips it on the next call; give up on a run of them.
            if (++damagedPages > 8) break;
            continue;
        }
        // Each link of a chained file has its own channel count and rate; every link is converted
        // to the sound's format, which the first link set.
        const vorbis_info* link = ov_info(&file, section);
        if (!link || link->channels < 1 || !rateAllowed(link->rate)) break;
        if (link->rate == frequency && staged.empty()) {
            convertChannels(planes, link->channels, got, out + size_t(done) * width);
            done += u32(got);
            continue;
        }
        // A link at another rate is staged in the sound's channels and resampled from there.
        if (link->rate != stagedRate) {
            staged.clear();
            stagedPosition = 0.0;
            stagedRate = link->rate;
        }
        const size_t before = staged.size();
        staged.resize(before + size_t(got) * width);
        convertChannels(planes, link->channels, got, staged.data() + before);
    }
    return done;
}

u64 VorbisDecoder::frameBound()
{
    double bound = 0.0;
    for (int link = 0; link < ov_streams(&file); ++link) {
        const double frames = double(std::max<ogg_int64_t>(ov_raw_total(&file, link), 0)) * MAX_FRAMES_PER_BYTE;
        // The resampler may give one frame more than the ratio, and keeps one over to the next part.
        bound += std::ceil(frames * double(frequency) / double(ov_info(&file, link)->rate)) + 2.0;
    }
    // A sample's length in 16-bit bytes is a u32.
    const double most = double(UINT32_MAX / (2 * u32(channels)));
    return u64(std::min(bound, most));
}

bool VorbisDecoder::rewind()
{
    staged.clear();
    stagedPosition = 0.0;
    stagedRate = 0;
    return isOpen && ov_pcm_seek(&file, 0) == 0;
}

AudioError VorbisDecoder::decodeWhole(const u8* data, size_t size, bool loop, std::shared_ptr<SampleData>& result)
{
    VorbisDecoder decoder;
    const AudioError error = decoder.open(data, size);
    if (error != AUDIO_OK) return error;
    auto sample = std::make_shared<SampleData>();
    sample->frequency = decoder.frequency;
    sample->channels = decoder.channels;
    const ogg_int64_t total = ov_pcm_total(&decoder.file, -1);
    std::vector<float>& pcm = sample->pcm;
    // The length comes from the file's last page and may be a lie: it is trusted for the first
    // reservation only up to 64 frames per byte of data; the buffer grows if there is more.
    if (total > 0) pcm.reserve(size_t(std::min<ogg_int64_t>(total, ogg_int64_t(size) * 64) + 1) * size_t(decoder.channels));
    // Damaged data may mix rates far apart: no more is decoded than the file's bytes can give.
    const u64 bound = decoder.frameBound();
    constexpr u32 block = 4096;
    while (sample->frames < bound) {
        const u32 wanted = u32(std::min<u64>(block, bound - sample->frames));
        const size_t used = size_t(sample->frames) * size_t(decoder.channels);
        pcm.resize(used + size_t(wanted) * size_t(decoder.channels));
        const u32 got = decoder.read(pcm.data() + used, wanted);
        sample->frames += got;
        if (got == 0) break;
    }
    if (sample->frames == 0) return AUDIO_ERROR_EMPTY;
    const size_t channels = size_t(decoder.channels);
    pcm.resize((size_t(sample->frames) + 1) * channels);
    // The last block's room may have doubled the buffer: the sound keeps only its own frames.
    pcm.shrink_to_fit();
    for (size_t c = 0; c < channels; ++c)
        pcm[size_t(sample->frames) * channels + c] = loop ? pcm[c] : 0.0f;
    result = std::move(sample);
    return AUDIO_OK;
}

}  // namespace platform
