#pragma once
// Material: a shader by name with named floats, colours and textures, and a render queue.
// "_Color" is the main colour. Materials are shared by pointer; a renderer that changes its own
// material works on a copy (see MeshRenderer).
#include <map>
#include <memory>
#include <string>

#include "platform/render/color.h"
#include "platform/render/texture.h"

class Material {
public:
    explicit Material(std::string shaderName = "Lit", std::string name = {});

    std::string name;
    std::string shaderName;
    int renderQueue = 2000;  // 2000 opaque, 3000 transparent

    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }

    void setFloat(const std::string& property, float value) { floats_[property] = value; }
    float getFloat(const std::string& property) const;
    bool hasFloat(const std::string& property) const { return floats_.count(property) > 0; }
    void setColor(const std::string& property, Color value) { colors_[property] = value; }
    Color getColor(const std::string& property) const;
    bool hasColor(const std::string& property) const { return colors_.count(property) > 0; }
    void setTexture(const std::string& property, std::shared_ptr<Texture> texture) {
        textures_[property] = std::move(texture);
    }
    std::shared_ptr<Texture> getTexture(const std::string& property) const;

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};
