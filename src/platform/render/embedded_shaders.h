#pragma once
// The GLSL files of src/platform/render/shaders, compiled into the library by the build.
#include <string_view>
#include <vector>

struct EmbeddedShaderFile {
    std::string_view name;  // e.g. "lit.frag.glsl"
    std::string_view text;
};

const std::vector<EmbeddedShaderFile>& embeddedShaderFiles();
