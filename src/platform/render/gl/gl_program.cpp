/*
 * Turns a shader's two source texts into a linked GL program and looks up what is needed to feed
 * it. buildProgram() assembles the full stage texts, asks the cache for a finished program first
 * and otherwise compiles, links and stores one; both ways end in findUniforms(), which records
 * uniform locations and fixes the texture units. A GL context must be current throughout, and the
 * GlProgram owns the resulting name until its destructor deletes it.
 */
#include "platform/render/gl/gl_program.h"

#include <algorithm>

#include "platform/render/gl/gl_program_cache.h"

namespace {

// The reported length counts the closing NUL, which is trimmed below with trailing newlines; at
// least one byte is allocated even when there is no log.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// #line keeps the compiler's line numbers those of the source file.
std::string stageText(const std::string& header, const std::string& body) {
    return header + "#line 1\n" + body;
}

GLuint compile(GLenum stage, const std::string& text, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    const char* pointer = text.c_str();
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    log = infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

void findUniforms(GlProgram& p) {
    auto at = [&](const char* name) { return glGetUniformLocation(p.program, name); };
    p.model = at("u_model");
    p.view = at("u_view");
    p.projection = at("u_projection");
    p.normalMatrix = at("u_normalMatrix");
    p.lightDirection = at("u_lightDirection");
    p.lightColor = at("u_lightColor");
    p.ambientColor = at("u_ambientColor");
    p.time = at("u_time");

    GLint count = 0;
    glGetProgramiv(p.program, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    // glUniform1i acts on the program in use, so this one is made current; callers that remember
    // the current program must forget it.
    glUseProgram(p.program);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.program, static_cast<GLuint>(i), sizeof name, &length, &size, &type,
                           name);
        const std::string uniform(name, static_cast<size_t>(length));
        if (uniform.rfind("u_", 0) == 0) continue;
        const GLint location = at(uniform.c_str());
        // Members of uniform blocks are listed as active but have no location.
        if (location < 0) continue;
        // Samplers get units 0, 1, 2 in the order GL lists them, and other uniforms take none. The
        // unit is stored in the program, so it is set once here.
        const int textureUnit = type == GL_SAMPLER_2D ? unit++ : -1;
        if (textureUnit >= 0) glUniform1i(location, textureUnit);
        p.materialUniforms.push_back({uniform, type, location, textureUnit});
    }
}

}  // namespace

GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

bool buildProgram(const ShaderSource& source, const std::string& versionHeader, GlProgram& out,
                  std::string* error, GlProgramCache& cache) {
    std::string log;
    auto failed = [&](const char* stage) {
        if (error) *error = "shader '" + source.name + "' (" + stage + "): " + log;
        return false;
    };
    const std::string vertexText =
        stageText(source.instanced ? versionHeader + instancedVertexPreamble() : versionHeader,
                  source.vertex);
    const std::string fragmentText = stageText(versionHeader, source.fragment);
    // Fills `out` only on success; after a failure its program stays as it was.
    auto linked = [&](GLuint program) {
        out.program = program;
        out.source = source;
        findUniforms(out);
        return true;
    };
    if (const GLuint kept = cache.load(vertexText, fragmentText)) return linked(kept);
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexText, log);
    if (!vertex) return failed("vertex");
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentText, log);
    if (!fragment) {
        glDeleteShader(vertex);
        return failed("fragment");
    }
    const GLuint program = glCreateProgram();
    // The retrievable hint only counts when given before the link.
    cache.prepare(program);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = infoLog(program, true);
        glDeleteProgram(program);
        return failed("link");
    }
    cache.store(program, vertexText, fragmentText);
    return linked(program);
}
