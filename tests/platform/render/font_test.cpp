// Font files that are not fonts: each is refused with the file named, without reading past it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/font.h"

namespace {

struct BadFont {
    const char* name;
    std::string bytes;
};

class FontBadFile : public testing::TestWithParam<BadFont> {};

TEST_P(FontBadFile, IsRefusedWithTheFileNamed) {
    const std::string path = testing::TempDir() + GetParam().name;
    std::ofstream(path, std::ios::binary) << GetParam().bytes;
    std::string error;
    EXPECT_EQ(Font::load(path, &error), nullptr);
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    std::filesystem::remove(path);
}

// A TrueType header that promises more tables than the file holds.
std::string truncatedDirectory() {
    std::string header("\x00\x01\x00\x00\x00\x20\x00\x00\x00\x00\x00\x00", 12);
    return header + "cmap";
}

INSTANTIATE_TEST_SUITE_P(Files, FontBadFile,
                         testing::Values(BadFont{"empty.ttf", ""}, BadFont{"short.ttf", "ab"},
                                         BadFont{"text.ttf", "not a font file, only words"},
                                         BadFont{"truncated.ttf", truncatedDirectory()}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

TEST(Font, MissingFileIsReported) {
    std::string error;
    EXPECT_EQ(Font::load(testing::TempDir() + "no_such_font.ttf", &error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(Font, SystemFontLoadsWithItsMetrics) {
    const auto font = Font::defaultFont();
    if (!font) GTEST_SKIP() << "no system font";
    EXPECT_NEAR(font->ascent() - font->descent(), 1.0f, 1e-5f);
    EXPECT_GT(font->glyph(U'H').advance, 0.0f);
}

}  // namespace
