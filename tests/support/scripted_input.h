// Input scripts for the fake platform. A script is a list of frames separated by spaces; each
// frame names what is held in it: "." nothing, "Z+DOWN" two keys, "P2" pad button 2, "Z*3"
// the same for three frames. A key pressed twice needs a frame between: "Z . Z".
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "platform/fake/fake_platform.h"

// Scan codes by the names the scripts use.
inline int ScriptKeyCode(const std::string& name) {
    static const std::map<std::string, int> codes = {
        {"Z", 44}, {"X", 45}, {"A", 30}, {"S", 31}, {"W", 17}, {"Q", 16}, {"R", 19}, {"RET", 28},
        {"UP", 200}, {"DOWN", 208}, {"LEFT", 203}, {"RIGHT", 205},
    };
    auto it = codes.find(name);
    return it == codes.end() ? -1 : it->second;
}

// Sets the fake's keyboard and pad to one frame of a script.
inline void HoldForFrame(const std::string& held) {
    constexpr int kPadButton1 = 16;
    std::memset(fake::keys, 0, sizeof fake::keys);
    fake::padBits = 0;
    std::istringstream parts(held);
    std::string part;
    while (std::getline(parts, part, '+')) {
        if (part == ".") continue;
        if (part.size() == 2 && part[0] == 'P') {
            fake::padBits |= kPadButton1 << (part[1] - '1');
            continue;
        }
        int code = ScriptKeyCode(part);
        ASSERT_GE(code, 0) << "no key named " << part;
        fake::keys[code] = 1;
    }
}

// Runs frame() once per frame of the script, with that frame's input held.
template <class Frame>
void PlayScript(const std::string& script, Frame frame) {
    std::istringstream frames(script);
    std::string token;
    while (frames >> token) {
        int repeat = 1;
        size_t star = token.find('*');
        if (star != std::string::npos) {
            repeat = std::stoi(token.substr(star + 1));
            token = token.substr(0, star);
        }
        for (int i = 0; i < repeat; ++i) {
            HoldForFrame(token);
            frame();
        }
    }
}
