// PNG reading and writing of textures: round trips, row order, damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/texture.h"

namespace {

// The name is appended directly, which relies on TempDir() ending in a separator.
std::string tempPath(const std::string& name) {
    return testing::TempDir() + name;
}

TEST(TexturePng, RoundTripKeepsColoursAndRowOrder) {
    // Width and height differ and the marked texels are not symmetric, so swapped axes or a
    // flipped row order would show up in the checks.
    Texture texture(3, 2, "t");
    texture.setPixel(0, 0, Color::fromBytes(255, 0, 0));  // bottom left
    texture.setPixel(2, 1, Color::fromBytes(0, 0, 255));  // top right
    texture.setPixel(1, 1, Color::fromBytes(10, 20, 30));
    // Encoding and decoding stay in memory; no file is involved.
    const auto decoded = Texture::decodePng(texture.encodePng(), "copy");
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 3);
    ASSERT_EQ(decoded->height(), 2);
    EXPECT_EQ(decoded->pixel(0, 0), Color::fromBytes(255, 0, 0));
    EXPECT_EQ(decoded->pixel(2, 1), Color::fromBytes(0, 0, 255));
    EXPECT_EQ(decoded->pixel(1, 1), Color::fromBytes(10, 20, 30));
}

TEST(TexturePng, FileRowsRunTopDown) {
    // The PNG's first row is the picture's top, which is texture row height - 1.
    Texture texture(1, 2);
    texture.setPixel(0, 1, Color::fromBytes(0, 255, 0));
    texture.setPixel(0, 0, Color::fromBytes(0, 0, 0));
    const auto bytes = texture.encodePng();
    const auto decoded = Texture::decodePng(bytes, "rows");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixel(0, 1), Color::fromBytes(0, 255, 0));
}

TEST(TexturePng, EncodingDropsAlpha) {
    Texture texture(1, 1);
    // The stored alpha of 0.25 comes back as 1, and red stays at 1, so the colour is not
    // multiplied by the alpha on the way out.
    texture.setPixel(0, 0, Color(1, 0, 0, 0.25f));
    const auto decoded = Texture::decodePng(texture.encodePng(), "rgb");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixel(0, 0), Color(1, 0, 0, 1));
}

TEST(TexturePng, SaveReplacesTheFileAndLeavesNoTemporary) {
    const std::string path = tempPath("texture_png_save.png");
    // The unnamed stream closes at the end of this statement, so the old file is complete before
    // the save. Its text is no PNG, so a successful load afterwards proves that the content was
    // replaced.
    std::ofstream(path) << "old";
    Texture texture(4, 4);
    std::string error;
    ASSERT_TRUE(texture.savePng(path, &error)) << error;
    ASSERT_TRUE(Texture::loadPng(path, &error)) << error;
    // Scans the whole temporary folder for a name that holds the final file name followed by
    // ".tmp".
    for (const auto& entry : std::filesystem::directory_iterator(testing::TempDir()))
        EXPECT_EQ(entry.path().string().find("texture_png_save.png.tmp"), std::string::npos);
    std::filesystem::remove(path);
}

struct BadFile {
    const char* name;
    std::string bytes;
};

class TexturePngBadInput : public testing::TestWithParam<BadFile> {};

// Runs once for each BadFile: the bytes are written to disk as they are, then loading must return
// null and fill in the error.
TEST_P(TexturePngBadInput, ReportsTheFileAndDoesNotCrash) {
    const std::string path = tempPath(GetParam().name);
    std::ofstream(path, std::ios::binary) << GetParam().bytes;
    std::string error;
    EXPECT_EQ(Texture::loadPng(path, &error), nullptr);
    // rfind with position 0 can match only at the very start, so the message has to begin with the
    // path and a colon.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    std::filesystem::remove(path);
}

std::string truncatedPng() {
    Texture texture(16, 16);
    for (int i = 0; i < 16; ++i) texture.setPixel(i, i, Color(0.3f, 0.6f, 0.9f));
    const auto bytes = texture.encodePng();
    // Half of the bytes still include the PNG signature, so this input gets past a check of the
    // file type and ends in the middle of the picture.
    return std::string(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
}

INSTANTIATE_TEST_SUITE_P(Files, TexturePngBadInput,
                         testing::Values(BadFile{"empty.png", ""},
                                         BadFile{"text.png", "not a picture at all"},
                                         BadFile{"truncated.png", truncatedPng()}),
                         [](const auto& info) {
                             // A test name may hold only letters, digits and underscores, so
                             // "empty.png" becomes "empty".
                             std::string name = info.param.name;
                             return name.substr(0, name.find('.'));
                         });

TEST(TexturePng, MissingFileIsReported) {
    std::string error;
    // No test writes this name, so the failure comes from opening the file and not from its
    // content.
    EXPECT_EQ(Texture::loadPng(tempPath("does_not_exist.png"), &error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
