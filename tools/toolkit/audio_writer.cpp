/*
 * Builds whole sound files in memory and hands the bytes to WriteFileBytes. The WAV path puts a
 * fixed header in front of the samples. The Ogg path feeds float samples to libvorbis in chunks:
 * blocks become packets, packets become pages, and pages are appended to one vector. Settings the
 * encoder rejects give an empty vector, which WriteOggVorbis turns into false before any file is
 * opened.
 */
#include "tools/toolkit/audio_writer.h"

#include <vorbis/vorbisenc.h>

#include "tools/toolkit/file_io.h"

namespace {
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate, int channels) {
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, so 100
    // mono samples give 236.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int rate, int channels, float quality) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x546F6C76);
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing ends the page after the three header packets, because Vorbis in Ogg wants the audio
    // to begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) AppendPage(out, page);

    const size_t frames = samples.size() / channels;
    const size_t chunk = 1024;
    bool eos = false;
    size_t pos = 0;
    while (!eos) {
        // The last chunk is cut short: 2500 frames go in as 1024, 1024 and 452, and the next pass
        // finds 0.
        size_t n = frames - pos < chunk ? frames - pos : chunk;
        if (n == 0) {
            // A count of zero tells the encoder that the input has ended, so that it marks the
            // final packet as end of stream.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(pos + i) * channels + c];
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        // One write may complete no block or several, so everything ready is drained before more
        // samples go in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    AppendPage(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // With the input used up, pages still held back are forced out, and the loop ends even if
        // none carries the end mark.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &page)) {
                AppendPage(out, page);
                if (ogg_page_eos(&page)) eos = true;
            }
            eos = true;
        }
    }
    // The info goes last because the encoder state was set up on it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate, int channels) {
    return WriteFileBytes(path, EncodeWav(samples, rate, channels));
}

bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int rate, int channels,
                    float quality) {
    std::vector<uint8_t> bytes = EncodeOggVorbis(samples, rate, channels, quality);
    return !bytes.empty() && WriteFileBytes(path, bytes);
}
