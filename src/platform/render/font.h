#pragma once
// Font: a TrueType font baked into a glyph atlas (stb_truetype), for UI text and 3D text. The
// atlas holds white pixels whose alpha is the glyph's coverage, so text takes any colour; a strip
// of opaque white along its bottom serves plain quads.
// Printable ASCII, Latin-1, general punctuation's dashes, quotes and ellipsis, the arrows
// U+2190 to U+2193 and the stars U+2605 and U+2606 are baked; other characters show as '?'.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/types.h"
#include "platform/render/texture.h"

class Font {
public:
    struct Glyph {
        float advance = 0.0f;  // in units of the line height (see below)
        Vec2 min{0.0f};        // quad corners relative to the pen on the baseline, y upward
        Vec2 max{0.0f};
        Vec2 uvMin{0.0f};
        Vec2 uvMax{0.0f};
    };

    static std::shared_ptr<Font> load(const std::string& path, std::string* error = nullptr);
    // The game's font, DejaVu Sans from the Assets (Fonts/DejaVuSans.ttf), the same on every
    // platform; nullptr (logged) when that file cannot be read.
    static std::shared_ptr<Font> defaultFont();
    // The platform start-up names the file of its Assets; before that the source tree's serves.
    static void useDefaultFile(const std::filesystem::path& file);
    static constexpr const char* kDefaultFile = "Fonts/DejaVuSans.ttf";  // in the Assets

    const std::string& path() const { return path_; }
    // Metrics are in units of the font size: ascent - descent == 1.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float lineHeight() const { return lineHeight_; }
    const Glyph& glyph(char32_t codePoint) const;
    float kerning(char32_t left, char32_t right) const;
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    // A spot of the atlas that is opaque white, so plain quads can share a batch with text.
    Vec2 solidUv() const { return solidUv_; }

private:
    Font() = default;
    bool bake(std::vector<unsigned char> file, std::string* error);

    std::string path_;
    std::vector<unsigned char> file_;
    std::shared_ptr<void> info_;  // stbtt_fontinfo, kept for kerning
    float scale_ = 1.0f;          // font units to size units
    float ascent_ = 0.8f, descent_ = -0.2f, lineHeight_ = 1.2f;
    std::vector<Glyph> glyphs_;  // the baked code ranges, one after another
    // Kerning of the baked pairs as they are first asked for.
    static constexpr float kUnknownKerning = 1e30f;
    mutable std::vector<float> kerningPairs_;
    std::shared_ptr<Texture> atlas_;
    Vec2 solidUv_{0.0f};
};
