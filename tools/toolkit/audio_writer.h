// Sounds for the generator and the tests: 16-bit PCM WAV files and Ogg Vorbis files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate, int channels);
// Samples in -1..1, interleaved when channels is 2. The encoder is seeded with a fixed serial
// number, so that the bytes come out the same on every run.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int rate, int channels, float quality);
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate, int channels);
bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int rate, int channels,
                    float quality);
