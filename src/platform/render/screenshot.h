#pragma once
// Screenshots: the whole frame (cameras, vignette and UI, as the screen shows them) or what one
// camera sees, drawn again at a given size and read back; saved as 24-bit RGB PNG.
#include <memory>
#include <string>

class Camera;
class Texture;

namespace Screenshot {
// Under the null renderer these are blank (white) pictures of the asked size.
std::shared_ptr<Texture> captureFrame(int width, int height);
std::shared_ptr<Texture> captureCamera(Camera& camera, int width, int height);
// False, with the file and the reason in `error`, when the file cannot be written.
bool saveFrame(const std::string& path, int width, int height, std::string* error = nullptr);
bool saveCamera(Camera& camera, const std::string& path, int width, int height,
                std::string* error = nullptr);
}  // namespace Screenshot
