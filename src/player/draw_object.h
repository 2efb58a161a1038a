#pragma once
// DrawObject: a sponge's identity: its colour code, its stamp pattern and the materials and
// colours it paints with. Its look (mesh, stamp, trail) is built on these fields.
#include <memory>

#include "platform/core/component.h"
#include "platform/render/color.h"
#include "platform/render/material.h"

class MeshRenderer;

class DrawObject : public Component {
public:
    enum class ObjType { SPONGE };

    ObjType objType = ObjType::SPONGE;
    std::shared_ptr<Material> drawColor;
    Color trailColorLight = Color::clear();
    Color trailColorDark = Color::clear();
    Color splashColor = Color::clear();
    int colorInd = 0;
    int patternCode = -1;
    Ref<MeshRenderer> mr;            // the body, when the sponge has one
    Ref<MeshRenderer> patternHatMR;  // the stamp on top, when the sponge has one

    // Applies the identity to the sponge's look.
    void init();
};
