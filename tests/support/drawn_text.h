// Reads the texts of the bitmap font back out of a recorded call log: every glyph gets a
// handle of its own, so each DrawImage of one names its character.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "frame/assets.h"

constexpr int kGlyphHandleBase = 900000;

inline void MarkFontGlyphs() {
    for (int c = 0; c < kFontGlyphCount; ++c) FontGlyphs[c] = kGlyphHandleBase + c;
}

// Each run of glyphs on one line at one steady advance, as "x,y TEXT" with x its leftmost
// glyph. Numbers are drawn right to left and come out in reading order all the same.
inline std::vector<std::string> DrawnTexts(const std::vector<std::string>& calls) {
    struct Run {
        int x = 0, y = 0, lastX = 0, step = 0;
        std::string text;
    };
    std::vector<std::string> texts;
    Run run;
    bool open = false;
    auto flush = [&] {
        if (!open) return;
        int left = run.x;
        if (run.step < 0) {
            left = run.lastX;
            run.text = std::string(run.text.rbegin(), run.text.rend());
        }
        texts.push_back(std::to_string(left) + "," + std::to_string(run.y) + " " + run.text);
        open = false;
    };
    for (const std::string& call : calls) {
        std::istringstream in(call);
        std::string name;
        int x = 0, y = 0, handle = 0;
        in >> name >> x >> y >> handle;
        const bool glyph = name == "DrawImage" && handle >= kGlyphHandleBase &&
                           handle < kGlyphHandleBase + kFontGlyphCount;
        if (!glyph) {
            flush();
            continue;
        }
        const char c = static_cast<char>(handle - kGlyphHandleBase);
        const int dx = x - run.lastX;
        const bool continues = open && y == run.y &&
                               (run.text.size() == 1 ? (dx != 0 && std::abs(dx) <= 30) : dx == run.step);
        if (continues) {
            if (run.text.size() == 1) run.step = dx;
            run.text += c;
            run.lastX = x;
            continue;
        }
        flush();
        run = Run{x, y, x, 0, std::string(1, c)};
        open = true;
    }
    flush();
    return texts;
}

inline bool ContainsText(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// All the texts on one line, for a failure message.
inline std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += "[" + t + "] ";
    return all;
}
