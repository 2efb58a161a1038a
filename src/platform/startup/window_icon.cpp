/*
 * Decodes a PNG through Texture and copies its rows in reverse order into a WindowIcon.
 */
#include "platform/startup/window_icon.h"

#include <algorithm>

#include "platform/render/texture.h"

std::optional<WindowIcon> loadWindowIcon(const std::filesystem::path& png, std::string* error) {
    const std::shared_ptr<Texture> texture = Texture::loadPng(png.string(), error);
    if (!texture) return std::nullopt;
    WindowIcon icon{texture->width(), texture->height(), {}};
    // A texture's row 0 is the picture's bottom row; an icon starts at the top.
    const std::size_t rowBytes = static_cast<std::size_t>(icon.width) * 4;
    const auto& rgba = texture->rgba();
    icon.rgba.reserve(rgba.size());
    // Walks from the last row down to 0. An icon 2 wide and 3 high has 8 bytes a row, so the
    // copies begin at bytes 16, 8 and 0.
    for (int row = icon.height - 1; row >= 0; --row) {
        const auto begin = rgba.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
        icon.rgba.insert(icon.rgba.end(), begin, begin + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return icon;
}
