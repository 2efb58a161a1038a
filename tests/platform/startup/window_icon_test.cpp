// The window's icon is read from the installed PNG with its rows from the top, as window systems
// take them; a file that is no PNG gives no icon and names the file.
#include "platform/startup/window_icon.h"

#include <gtest/gtest.h>

#include "platform/render/texture.h"
#include "platform/store/temp_folder.h"

namespace {

TEST(WindowIcon, ReadsThePngWithItsTopRowFirst) {
    TempFolder folder;
    // A texture counts its rows from the bottom: row 1 is the picture's top.
    Texture picture(2, 2);
    for (int x = 0; x < 2; ++x) {
        picture.setPixel(x, 1, Color(1, 0, 0));
        picture.setPixel(x, 0, Color(0, 0, 1));
    }
    const auto png = folder.path() / "icon.png";
    ASSERT_TRUE(picture.savePng(png.string()));

    const std::optional<WindowIcon> icon = loadWindowIcon(png);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 2);
    EXPECT_EQ(icon->height, 2);
    ASSERT_EQ(icon->rgba.size(), 16u);
    EXPECT_EQ((std::vector<std::uint8_t>(icon->rgba.begin(), icon->rgba.begin() + 4)),
              (std::vector<std::uint8_t>{255, 0, 0, 255}))
        << "the top row";
    EXPECT_EQ((std::vector<std::uint8_t>(icon->rgba.end() - 4, icon->rgba.end())),
              (std::vector<std::uint8_t>{0, 0, 255, 255}))
        << "the bottom row";
}

TEST(WindowIcon, AFileThatIsNoPngGivesNoIconAndIsNamed) {
    TempFolder folder;
    folder.write("icon.png", "not a picture");
    std::string error;
    EXPECT_FALSE(loadWindowIcon(folder.path() / "icon.png", &error));
    EXPECT_NE(error.find((folder.path() / "icon.png").string()), std::string::npos) << error;
    EXPECT_FALSE(loadWindowIcon(folder.path() / "missing.png", &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}

}  // namespace
