#pragma once
// Text: a label laid out inside its rectangle (wrapped between words, aligned left, centre or
// right). The font defaults to the system's sans-serif found through fontconfig.
#include <memory>
#include <string>

#include "platform/render/font.h"
#include "platform/render/text_layout.h"
#include "platform/ui/graphic.h"

class Text : public Graphic {
public:
    std::string text;
    TextStyle style;
    std::shared_ptr<Font> font;  // none: Font::defaultFont()

    void draw(UiBatcher& batcher, const UiPlacement& placement, float alpha) override;
    // The layout in the node's own rectangle, as it is drawn. Kept until the text, the style,
    // the font or the rectangle changes.
    const TextLayout& layout(const Rect& rect) const;
    // Bumped by every new layout.
    int layoutRevision() const { return layoutRevision_; }

private:
    mutable TextLayout layout_;
    mutable std::string laidOutText_;
    mutable TextStyle laidOutStyle_;
    mutable std::weak_ptr<Font> laidOutFont_;  // weak: a new font at the same address is new
    mutable Rect laidOutRect_;
    mutable int layoutRevision_ = 0;
};
