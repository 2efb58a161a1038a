#pragma once
// TextMesh: 3D text in the node's xy plane (read by a viewer looking along +z), aligned around the
// node's origin; fontSize is in world units. Its material shows the font's atlas; the colour tints
// the glyphs.
#include <memory>
#include <string>

#include "platform/render/font.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/text_layout.h"

class TextMesh : public Renderer {
public:
    std::string text;
    float fontSize = 1.0f;
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    std::shared_ptr<Font> font;  // none: Font::defaultFont()

    void awake() override;
    void collect(DrawList& list) override;
    const Mesh& mesh() const { return mesh_; }

private:
    void rebuild(const Font& used);

    Mesh mesh_{"Text"};
    // What the mesh shows, to rebuild only after a change.
    std::string builtText_;
    float builtSize_ = 0.0f;
    Color builtColor_;
    TextAlignment builtAlignment_ = TextAlignment::Center;
    VerticalAlignment builtVertical_ = VerticalAlignment::Middle;
    const Font* builtFont_ = nullptr;
};
