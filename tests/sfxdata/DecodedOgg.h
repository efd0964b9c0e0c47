/*
 * Decodes a whole Ogg Vorbis file into interleaved floats and keeps the length the file declares
 * apart from the frames actually decoded, so the two can be compared. A file that cannot be opened
 * or fails while decoding gives an empty result, not a partial one.
 */
#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// An Ogg Vorbis file decoded whole with vorbisfile, as the game's mixer decodes its samples.
struct DecodedOgg
{
    int channels = 0;
    long rate = 0;
    std::int64_t declaredFrames = 0;   // ov_pcm_total: what the last granule position promises
    std::vector<float> samples;        // interleaved

    // The check avoids dividing by zero in an object that has not been filled.
    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    // There is no range check: both indexes must lie inside the decoded data.
    float at(std::size_t frame, int channel) const { return samples[frame * channels + channel]; }

    static std::optional<DecodedOgg> read(const std::filesystem::path& path)
    {
        OggVorbis_File file;
        if (ov_fopen(path.c_str(), &file) != 0)
            return std::nullopt;
        DecodedOgg out;
        const vorbis_info* info = ov_info(&file, -1);
        out.channels = info->channels;
        out.rate = info->rate;
        out.declaredFrames = ov_pcm_total(&file, -1);
        for (;;) {
            float** pcm = nullptr;
            int section = 0;
            // Returns frames per channel, at most 4096, with 0 at the end and a negative value on
            // an error. The buffers belong to the decoder, so they are copied out before the next
            // call.
            const long got = ov_read_float(&file, &pcm, 4096, &section);
            if (got < 0) {
                ov_clear(&file);
                return std::nullopt;
            }
            if (got == 0)
                break;
            for (long i = 0; i < got; ++i)
                for (int c = 0; c < out.channels; ++c)
                    out.samples.push_back(pcm[c][i]);
        }
        ov_clear(&file);
        return out;
    }
};
