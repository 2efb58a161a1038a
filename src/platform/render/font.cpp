#include "platform/render/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace {
constexpr char32_t kFirst = 32;
constexpr char32_t kLast = 255;
struct CodeRange {
    char32_t first;
    char32_t last;
};
// Printable ASCII and Latin-1 first (kerning is cached for them), then the dashes, quotes and
// ellipsis of general punctuation, the arrows the tutorial's hand hints draw and the stars of the
// rating prompt.
constexpr CodeRange kRanges[] = {
    {kFirst, kLast}, {0x2010, 0x2026}, {0x2190, 0x2193}, {0x2605, 0x2606}};

// Where a code point's glyph sits among the baked ones, or -1.
int bakedSlot(char32_t codePoint) {
    // Counts the glyphs of the ranges passed so far. For U+2013 the first range contributes 224
    // and the offset in the second is 3, so the slot is 227.
    int before = 0;
    for (const CodeRange& range : kRanges) {
        if (codePoint >= range.first && codePoint <= range.last)
            return before + static_cast<int>(codePoint - range.first);
        before += static_cast<int>(range.last - range.first + 1);
    }
    return -1;
}

// The ranges hold 224, 23, 4 and 2 code points, 253 in all.
constexpr int bakedCount() {
    int count = 0;
    for (const CodeRange& range : kRanges) count += static_cast<int>(range.last - range.first + 1);
    return count;
}
constexpr float kBakeHeight = 72.0f;  // pixels from descent to ascent in the atlas
constexpr int kAtlasSize = 1024;
constexpr int kSolidRows = 4;  // opaque rows below the glyphs

void fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// Does no bounds check: the caller makes sure that at + count lies within the bytes.
uint32_t readBigEndian(const std::vector<unsigned char>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

// stb_truetype trusts the file and reads wherever its table directory points, so the directory
// and every table it lists must lie inside the file before stb sees it.
bool tablesInside(const std::vector<unsigned char>& file, int offset) {
    const auto start = static_cast<size_t>(offset);
    // The header takes 12 bytes and each table entry 16, so a font with 10 tables at offset 0
    // needs at least 172 bytes. A negative offset means no font was found.
    if (offset < 0 || start + 12 > file.size()) return false;
    const size_t tables = readBigEndian(file, start + 4, 2);
    if (start + 12 + 16 * tables > file.size()) return false;
    for (size_t t = 0; t < tables; ++t) {
        const size_t entry = start + 12 + 16 * t;
        // Added in 64 bits, since two large 32-bit values could wrap round to a small end that
        // passes the test.
        const uint64_t end =
            uint64_t{readBigEndian(file, entry + 8, 4)} + readBigEndian(file, entry + 12, 4);
        if (end > file.size()) return false;
    }
    return true;
}
}  // namespace

std::shared_ptr<Font> Font::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(error, path + ": cannot open the font file");
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::shared_ptr<Font> font(new Font());
    font->path_ = path;
    std::string reason;
    if (!font->bake(std::move(bytes), &reason)) {
        fail(error, path + ": " + reason);
        return nullptr;
    }
    return font;
}

namespace {
// Named by the platform start-up from its Assets; none before.
std::filesystem::path& defaultFontFile() {
    static std::filesystem::path file;
    return file;
}
}  // namespace

void Font::useDefaultFile(const std::filesystem::path& file) {
    defaultFontFile() = file;
}

std::shared_ptr<Font> Font::defaultFont() {
    // One font for the process: loaded at the first ask, again only when another file is named.
    static std::shared_ptr<Font> font;
    static std::filesystem::path loadedFile;
    if (loadedFile != defaultFontFile()) {
        loadedFile = defaultFontFile();
        if (loadedFile.empty()) return font = nullptr;
        std::string error;
        font = load(loadedFile.string(), &error);
        if (!font) Log::warning("text: " + error + "; text is not drawn");
    }
    return font;
}

bool Font::bake(std::vector<unsigned char> file, std::string* error) {
    // stb's font info points into these bytes, so file_ must stay unchanged for as long as info_
    // is used.
    file_ = std::move(file);
    auto info = std::make_shared<stbtt_fontinfo>();
    // 16 bytes hold a font's or a collection's header, which stb reads to find the first font.
    const int offset = file_.size() < 16 ? -1 : stbtt_GetFontOffsetForIndex(file_.data(), 0);
    if (!tablesInside(file_, offset) || !stbtt_InitFont(info.get(), file_.data(), offset)) {
        fail(error, "not a TrueType font");
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &gap);
    // The descent is normally negative, so this is the full height. With an ascent of 1900 and a
    // descent of -500 it is 2400, giving an ascent_ of about 0.79 and a descent_ of about -0.21.
    const float height = static_cast<float>(ascent - descent);
    if (height <= 0.0f) {
        fail(error, "the font has no height");
        return false;
    }
    scale_ = 1.0f / height;
    ascent_ = static_cast<float>(ascent) * scale_;
    descent_ = static_cast<float>(descent) * scale_;
    lineHeight_ = static_cast<float>(ascent - descent + gap) * scale_;

    std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    std::vector<stbtt_packedchar> packed(bakedCount());
    std::vector<stbtt_pack_range> ranges;
    for (const CodeRange& range : kRanges) {
        stbtt_pack_range& r = ranges.emplace_back();
        // A positive size in stb spans ascent to descent, the same height that scale_ brings to 1,
        // so baked metrics and kerning agree.
        r.font_size = kBakeHeight;
        r.first_unicode_codepoint_in_range = static_cast<int>(range.first);
        r.num_chars = static_cast<int>(range.last - range.first + 1);
        // Points at the range's first slot, so that packed and later glyphs_ are indexed by
        // bakedSlot.
        r.chardata_for_range = packed.data() + bakedSlot(range.first);
    }
    stbtt_pack_context pack;
    // The packer is told of a shorter atlas to keep the solid rows free, while the stride stays
    // the full width. The padding of 2 pixels keeps filtering from picking up neighbouring glyphs.
    if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize - kSolidRows, kAtlasSize, 2,
                         nullptr)) {
        fail(error, "cannot start the glyph atlas");
        return false;
    }
    const int baked = stbtt_PackFontRanges(&pack, file_.data(), 0, ranges.data(),
                                           static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);
    if (!baked) {
        fail(error, "the glyphs do not fit the atlas");
        return false;
    }

    // The last rows here become texture rows 0 to 3 after the flip below. solidUv_ points to their
    // middle, 2/1024 up, so filtered samples still read full coverage.
    std::fill(coverage.end() - kSolidRows * kAtlasSize, coverage.end(), 255);
    solidUv_ = Vec2(0.5f, kSolidRows * 0.5f / kAtlasSize);
    atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, "font atlas");
    // Only the alpha byte of each pixel is written below; the colour bytes stay as the texture was
    // created.
    std::vector<uint8_t>& rgba = atlas_->rgbaForWriting();
    // stb fills rows top-down; texture row 0 is the bottom.
    for (int y = 0; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x)
            rgba[(static_cast<size_t>(kAtlasSize - 1 - y) * kAtlasSize + x) * 4 + 3] =
                coverage[static_cast<size_t>(y) * kAtlasSize + x];

    const float toSize = 1.0f / kBakeHeight, toUv = 1.0f / kAtlasSize;
    glyphs_.resize(packed.size());
    for (size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph& g = glyphs_[i];
        g.advance = p.xadvance * toSize;
        // stb measures y downward from the baseline, hence the negation and the swap. With yoff
        // -50 and yoff2 10, the glyph reaches from about -0.14 to 0.69.
        g.min = Vec2(p.xoff, -p.yoff2) * toSize;
        g.max = Vec2(p.xoff2, -p.yoff) * toSize;
        // The flip turns the glyph's lower edge y1 into the smaller v, matching min at the bottom.
        g.uvMin = Vec2(p.x0 * toUv, 1.0f - p.y1 * toUv);
        g.uvMax = Vec2(p.x1 * toUv, 1.0f - p.y0 * toUv);
    }
    info_ = info;
    return true;
}

// Code points outside the baked set get the glyph of the question mark, slot 31, so there is a
// valid result for any input once the font is baked.
const Font::Glyph& Font::glyph(char32_t codePoint) const {
    // C1 controls have no glyph either.
    const int slot = codePoint >= 127 && codePoint < 160 ? -1 : bakedSlot(codePoint);
    return glyphs_[static_cast<size_t>(slot < 0 ? bakedSlot(U'?') : slot)];
}

// Returns the adjustment between two glyphs in units of the font's height, like the advances.
// Needs a baked font, as the lookup goes through info_.
float Font::kerning(char32_t left, char32_t right) const {
    const auto* info = static_cast<const stbtt_fontinfo*>(info_.get());
    auto lookUp = [&] {
        return static_cast<float>(stbtt_GetCodepointKernAdvance(info, static_cast<int>(left),
                                                                static_cast<int>(right))) *
               scale_;
    };
    // Pairs with a character outside the first range are looked up on every call.
    if (left < kFirst || left > kLast || right < kFirst || right > kLast) return lookUp();
    // Looking a pair up in the font's tables is slow; each baked pair is looked up once.
    constexpr size_t kCount = kLast - kFirst + 1;
    // Allocated on first use: 224 by 224 floats, about 200 KB. This const method writes to the
    // cache, so calls on one font must not overlap across threads.
    if (kerningPairs_.empty()) kerningPairs_.assign(kCount * kCount, kUnknownKerning);
    // One row per left character: for A and V the index is 33 * 224 + 54 = 7446.
    float& known = kerningPairs_[(left - kFirst) * kCount + (right - kFirst)];
    if (known == kUnknownKerning) known = lookUp();
    return known;
}
