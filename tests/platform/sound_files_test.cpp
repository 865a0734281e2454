// Sound files the loader refuses, each named once on standard error with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "tests/support/work_folder.h"
#include "tools/toolkit/file_io.h"

namespace {

void Put(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A WAV of one format chunk, an odd-sized note chunk when asked, and one data chunk, as a tool
// writes it (or, without padOddChunk, as a careless one does).
std::vector<uint8_t> Wav(uint16_t formatTag, uint16_t bits, uint32_t dataBytes, bool oddNote = false,
                         bool padOddChunk = true) {
    std::vector<uint8_t> fmt;
    Put16(fmt, formatTag);
    Put16(fmt, 1);
    Put32(fmt, 22050);
    Put32(fmt, 22050 * bits / 8);
    Put16(fmt, bits / 8 ? bits / 8 : 1);
    Put16(fmt, bits);
    std::vector<uint8_t> out;
    Put(out, "RIFF");
    Put32(out, 0);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put32(out, static_cast<uint32_t>(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    if (oddNote) {
        Put(out, "note");
        Put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c'});
        if (padOddChunk) out.push_back(0);
    }
    Put(out, "data");
    Put32(out, dataBytes);
    for (uint32_t i = 0; i < dataBytes; ++i) out.push_back(static_cast<uint8_t>(i * 7));
    if ((dataBytes & 1) && padOddChunk) out.push_back(0);
    uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return out;
}

// The first page of an Ogg stream holding one packet that starts with the given bytes.
std::vector<uint8_t> OggOf(const std::string& packet) {
    std::vector<uint8_t> out;
    Put(out, "OggS");
    out.push_back(0);  // version
    out.push_back(2);  // first page of the stream
    for (int i = 0; i < 8 + 4 + 4 + 4; ++i) out.push_back(0);  // granule, serial, sequence, checksum
    out.push_back(1);
    out.push_back(static_cast<uint8_t>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
    return out;
}

TEST(SoundFilesTest, EachRefusedSoundIsNamedOnceWithItsReason) {
    WorkFolder folder;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* said;
    } cases[] = {
        {"double.wav", Wav(3, 64, 64), "unsupported: 64-bit float samples"},
        {"gsm.wav", Wav(0x31, 0, 65), "unsupported: GSM 6.10 samples"},
        {"opus.ogg", OggOf(std::string("OpusHead\x01\x01\x38\x01", 12) + std::string(7, '\0')), "Opus is not Vorbis"},
        {"flac.ogg", OggOf(std::string("\x7f" "FLAC\x01\x00\x00\x01", 9) + "fLaC"), "FLAC is not Vorbis"},
        {"odd_note.wav", Wav(1, 16, 64, true, false), "damaged: an odd-sized chunk lacks its pad byte"},
        {"words.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a WAV or Ogg Vorbis sound"},
    };
    for (const Case& c : cases) ASSERT_TRUE(WriteFileBytes(c.name, c.bytes));
    testing::internal::CaptureStderr();
    for (int again = 0; again < 2; ++again) {
        for (const Case& c : cases) EXPECT_EQ(LoadSoundFile(c.name, 3, -1), -1) << c.name;
        EXPECT_EQ(LoadSoundFile("missing.ogg", 3, -1), -1);
    }
    std::string expected;
    for (const Case& c : cases) expected += std::string("tolvarin: ") + c.name + ": " + c.said + "\n";
    expected += "tolvarin: missing.ogg: not found\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
}

// A cut-short or damaged WAV whose data chunk claims 3 GB plays the bytes it holds, as a WAV cut
// short always did, rather than asking for the 3 GB first.
TEST(SoundFilesTest, ADataChunkClaimingMoreThanTheFileHoldsPlaysWhatItHolds) {
    WorkFolder folder;
    std::vector<uint8_t> wav = Wav(1, 16, 64);
    const uint8_t huge[4] = {0x80, 0x0F, 0xDC, 0xC3};
    std::copy(huge, huge + 4, wav.end() - 64 - 4);
    ASSERT_TRUE(WriteFileBytes("huge.wav", wav));
    int handle = LoadSoundFile("huge.wav", 3, -1);
    EXPECT_GT(handle, 0);
    DeleteSound(handle, 0);
}

}  // namespace
