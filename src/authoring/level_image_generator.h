#pragma once
// LevelImageGenerator: pictures the level shown in the single-level scene as its PNG in the
// makers' folder's pictures. A saved alternative version ("AltIndex" 0 or more) never replaces the
// picture.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/render/render_texture.h"

class Camera;
class Texture;

class LevelImageGenerator : public Component {
public:
    std::shared_ptr<RenderTexture> rt;
    Camera* camera = nullptr;
    int resWidth = 540;
    int resHeight = 1170;
    // Where the picture goes; empty: the makers' folder's pictures.
    std::filesystem::path pictureFolder;

    // One capture, written over a picture of the same name. The file's path, or nothing (the
    // reason in the log) when there is no level, no camera or the file cannot be written.
    std::optional<std::string> takeScreenCap();

    void start() override;
    void update() override;

private:
    Routine captureOnce();
};

// The picture of `level` (a level document's resource name) in the makers' folder in use.
std::string levelImagePath(const std::string& level);
