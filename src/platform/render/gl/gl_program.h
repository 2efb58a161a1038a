#pragma once
// GlProgram: one shader compiled and linked, with the locations of the engine's uniforms and the
// list of material uniforms it reads.
#include "platform/render/gl/gl_api.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/shader.h"

struct GlProgram {
    struct MaterialUniform {
        std::string name;
        GLenum type;
        GLint location;
        int textureUnit;  // samplers only
    };

    GLuint program = 0;
    ShaderSource source;  // as compiled, to notice a replaced shader
    GLint model = -1, view = -1, projection = -1, normalMatrix = -1;
    GLint lightDirection = -1, lightColor = -1, ambientColor = -1, time = -1;
    std::vector<MaterialUniform> materialUniforms;
    uint64_t viewSerial = 0;                       // the view whose uniforms it holds
    uint64_t materialId = 0, materialVersion = 0;  // the material whose uniforms it holds

    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();
};

class GlProgramCache;

// Builds the program, taking it from `cache` where it holds it and keeping it there otherwise;
// on failure returns false with "shader 'name' (stage): log" in `error`. `versionHeader` is the
// #version line (and precision) for the context's GLSL dialect.
bool buildProgram(const ShaderSource& source, const std::string& versionHeader, GlProgram& out,
                  std::string* error, GlProgramCache& cache);
