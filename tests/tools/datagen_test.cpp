// The placeholder data generator: the same bytes on every run, and sound files the game's
// decoders accept.
#include "tools/datagen/generator.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/work_folder.h"
#include "tools/toolkit/placeholder_art.h"

namespace fs = std::filesystem;

namespace {

// Keys are paths relative to the root, so trees written under different folders can be compared
// name by name.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(entry.path(), root).string()] = bytes.str();
    }
    return files;
}

// Reads a little-endian number by starting at its last byte: 22 56 (hex) gives 0x56, then 0x5622 =
// 22050. The cast keeps bytes above 127 from going negative. The caller must make sure that at +
// size lies within the string.
uint32_t Little(const std::string& bytes, size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

TEST(DatagenTest, WritesTheSameBytesOnEveryRun) {
    WorkFolder folder(/*withData=*/false, /*withFolders=*/false);
    ASSERT_TRUE(GenerateDataTree("first"));
    // A different and deeper target, so output that depended on the folder's name would show up as
    // a difference.
    ASSERT_TRUE(GenerateDataTree("second/dat"));
    auto first = ReadTree("first");
    auto second = ReadTree("second/dat");
    // Two empty or stunted trees would also match, so a minimum size is required first.
    ASSERT_GT(first.size(), 200u);
    // With equal counts, finding each name of the first tree in the second proves that neither has
    // an extra file.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        auto other = second.find(name);
        ASSERT_NE(other, second.end()) << name;
        // Compared as a bool, so that a failure prints the file's name and not its binary
        // contents.
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
}

// Reads the generated tree in place and writes nothing, so these tests need no work folder.
class GeneratedSoundTest : public ::testing::Test {
protected:
    fs::path dat_ = GeneratedDataDir();
};

// Short mono 16-bit tones, each of its own: no two effects sound the same.
TEST_F(GeneratedSoundTest, EffectsArePlainDistinctWavTones) {
    std::map<std::string, std::string> seen;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dat_ / "se")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        const std::string bytes = out.str();
        const std::string name = entry.path().filename().string();
        ++count;
        // Stops here on a short file, because the header reads below reach up to byte 43.
        ASSERT_GE(bytes.size(), 44u) << name;
        EXPECT_EQ(bytes.compare(0, 4, "RIFF"), 0) << name;
        EXPECT_EQ(Little(bytes, 20, 2), 1u) << name << ": PCM";
        EXPECT_EQ(Little(bytes, 22, 2), 1u) << name << ": mono";
        EXPECT_EQ(Little(bytes, 34, 2), 16u) << name << ": 16-bit";
        const uint32_t data = Little(bytes, 40, 4);
        // The samples must follow a plain 44-byte header and run to the end of the file, with no
        // other chunk after them.
        EXPECT_EQ(data + 44, bytes.size()) << name;
        // Between a twentieth of a second and one second.
        const uint32_t rate = Little(bytes, 24, 4);
        // Mono 16-bit takes two bytes a sample: at 22050 Hz the limits are 2205 and 44100 bytes.
        EXPECT_GE(data, rate * 2 / 20) << name;
        EXPECT_LE(data, rate * 2) << name;
        // Only the samples are compared, without the header. On a duplicate, emplace keeps the
        // earlier entry, so the message can name both files.
        auto [it, fresh] = seen.emplace(bytes.substr(44), name);
        EXPECT_TRUE(fresh) << name << " sounds the same as " << it->second;
    }
    EXPECT_EQ(count, 49);
}

// Every tune decodes with the player's Ogg Vorbis decoder, to a few seconds of sound.
TEST_F(GeneratedSoundTest, MusicDecodesAsShortOggVorbisTunes) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dat_ / "music")) {
        const std::string name = entry.path().filename().string();
        ++count;
        OggVorbis_File file;
        ASSERT_EQ(ov_fopen(entry.path().c_str(), &file), 0) << name;
        const vorbis_info* info = ov_info(&file, -1);
        ASSERT_NE(info, nullptr) << name;
        // A tune is 16 notes of half a beat: at 80 beats a minute that is 16 * 8268 = 132288
        // samples at 22050 Hz, about 6 seconds.
        const double seconds = static_cast<double>(ov_pcm_total(&file, -1)) / info->rate;
        EXPECT_GE(seconds, 1.0) << name;
        EXPECT_LE(seconds, 12.0) << name;
        char buffer[4096];
        long decoded = 0, got = 0;
        int section = 0;
        while ((got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) decoded += got;
        // ov_read returns 0 at the end of the stream and a negative number on an error, and both
        // end the loop above.
        EXPECT_EQ(got, 0) << name << ": stream error";
        // ov_pcm_total counts samples per channel while decoded counts bytes, hence the channels
        // and the 2 bytes of each sample.
        EXPECT_EQ(decoded, ov_pcm_total(&file, -1) * info->channels * 2) << name;
        ov_clear(&file);
    }
    EXPECT_EQ(count, 15);
}

// A picture colour equal to the colour key would vanish wherever it is drawn with transparency.
TEST(PlaceholderArtTest, NoPictureColourIsTheColourKey) {
    for (int hue = 0; hue < 360; ++hue)
        for (int saturation : {0, 128, 255})
            for (int value : {0, 128, 255}) {
                Colour c = HsvColour(hue, saturation, value);
                EXPECT_FALSE(c == kMagenta) << hue << " " << saturation << " " << value;
                // A shade could land on the key even when its base colour does not, so each of the
                // 3240 colours is also tried at five strengths.
                for (int percent : {0, 50, 100, 150, 200}) EXPECT_FALSE(Shade(c, percent) == kMagenta);
            }
}

}  // namespace
