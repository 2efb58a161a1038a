// PNG reading and writing of textures through libpng's simplified API.
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/files/file_writer.h"
#include "platform/render/texture.h"

namespace {
void fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}
}  // namespace

std::shared_ptr<Texture> Texture::loadPng(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        fail(error, path + ": cannot open the file");
        return nullptr;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    // decodePng reports into a local string, so that the path can be put in front of its reason.
    std::string reason;
    auto texture = decodePng(bytes, path, &reason);
    if (!texture) fail(error, path + ": " + reason);
    return texture;
}

std::shared_ptr<Texture> Texture::decodePng(const std::vector<uint8_t>& bytes, std::string name,
                                            std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        fail(error, std::string("not a readable PNG (") + image.message + ")");
        return nullptr;
    }
    // Set before the stride is computed, which depends on it; libpng converts whatever the file
    // holds to four 8-bit channels.
    image.format = PNG_FORMAT_RGBA;
    // Checked before the pixels are allocated: the largest accepted picture, 16384x16384, already
    // takes 16384 * 16384 * 4 bytes = 1 GiB.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        // Leaving between begin and finish must release libpng's read state by hand.
        png_image_free(&image);
        fail(error, "the PNG's size " + std::to_string(image.width) + "x" +
                        std::to_string(image.height) + " is out of range");
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(static_cast<int>(image.width),
                                             static_cast<int>(image.height), std::move(name));
    // A negative stride fills the rows bottom-up: row 0 of the texture is the image's last row.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, texture->rgbaForWriting().data(), stride,
                               nullptr)) {
        fail(error, std::string("damaged PNG data (") + image.message + ")");
        png_image_free(&image);
        return nullptr;
    }
    return texture;
}

std::vector<uint8_t> Texture::encodePng() const {
    // Alpha is dropped: i steps by 4 and o by 3, so the pixel at rgba_ byte 8 lands at rgb byte 6.
    // An empty rgba_ leaves the zero-filled buffer, a black picture.
    std::vector<uint8_t> rgb(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
    for (size_t i = 0, o = 0; o < rgb.size() && i < rgba_.size(); i += 4, o += 3) {
        rgb[o] = rgba_[i];
        rgb[o + 1] = rgba_[i + 1];
        rgb[o + 2] = rgba_[i + 2];
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGB;
    // Negative again, so that the texture's last row is written as the top row of the image.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    // This first call only measures; the second encodes into a buffer of that size and sets size
    // to the bytes actually written.
    if (!png_image_write_get_memory_size(image, size, 0, rgb.data(), stride, nullptr)) return {};
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), stride, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}

bool Texture::savePng(const std::string& path, std::string* error) const {
    const std::vector<uint8_t> bytes = encodePng();
    // encodePng signals failure by returning no bytes.
    if (bytes.empty()) {
        fail(error, path + ": the picture could not be encoded as PNG");
        return false;
    }
    return Files::writeAtomically(path, bytes, error);
}
