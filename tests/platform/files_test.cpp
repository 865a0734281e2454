// Finding data whose spelling differs in case from the game's.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/support/work_folder.h"

namespace {

TEST(FindDataFileTest, ResolvesOneComponentAtATime) {
    WorkFolder folder(false, false);
    folder.Write("Dat/Img/Bullet/B3.PNG", "x");
    folder.Write("dat2/exact.bmp", "x");
    folder.Write("same/a.bmp", "lower");
    folder.Write("same/A.bmp", "upper");
    folder.Write("same/B.BMP", "x");
    folder.Write("same/b.Bmp", "x");
    struct Case {
        const char* asked;
        const char* found;
    } cases[] = {
        {"Dat/Img/Bullet/B3.PNG", "Dat/Img/Bullet/B3.PNG"},
        {"dat/img/bullet/b3.png", "Dat/Img/Bullet/B3.PNG"},
        {"DAT/IMG/BULLET/b3.png", "Dat/Img/Bullet/B3.PNG"},
        {"dat2/exact.bmp", "dat2/exact.bmp"},
        {"dat//img/./bullet/b3.png", "Dat/Img/./Bullet/B3.PNG"},
        // An exact spelling wins over its case twins; among twins the choice is fixed.
        {"same/A.bmp", "same/A.bmp"},
        {"same/b.bmp", "same/B.BMP"},
        // Nothing matches: the path comes back as asked, and opening it fails as usual.
        {"dat/img/bullet/b4.png", "dat/img/bullet/b4.png"},
        {"nowhere/x.bmp", "nowhere/x.bmp"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FindDataFile(c.asked), c.found) << c.asked;
    EXPECT_EQ(FindDataFile(nullptr), "");
    std::string absolute = folder.path() + "/dat/IMG/bullet/b3.png";
    EXPECT_EQ(FindDataFile(absolute.c_str()), folder.path() + "/Dat/Img/Bullet/B3.PNG");
}

}  // namespace
