/*
 * Saves linked GL programs to disk and loads them back in a later run. The constructor decides
 * once whether caching is possible; without a folder or driver support folder_ stays empty and
 * load(), prepare() and store() do nothing. The key joins driver, game version and both stage
 * texts; its hash names the file and its full bytes are stored inside, so load() can tell a
 * matching file from a mere hash collision. store() writes the fields in the order in which load()
 * reads them, so the two must change together.
 */
#include "platform/render/gl/gl_program_cache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/log.h"
#include "platform/files/file_writer.h"

#ifndef DAUB_VERSION
#define DAUB_VERSION "unversioned"
#endif

// A file: the magic, the key's length and bytes, the binary's format, length and bytes, and a
// checksum of everything before it.

namespace {
constexpr char kMagic[8] = {'d', 'a', 'u', 'b', 'p', 'r', 'g', '1'};

uint64_t fnv1a(const uint8_t* bytes, size_t size) {
    uint64_t hash = 1469598103934665603ULL;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
    return hash;
}

// Lowest byte first whatever the machine's order, as Reader::number() expects: 0x0102 becomes 02
// 01 00 00.
void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void put64(std::vector<uint8_t>& out, uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Reads the file's fields in order; every read past the end fails the whole.
struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    bool ok = true;
    uint64_t number(int size) {
        // Once a read has failed, later ones fail too, so a caller can read everything and check
        // `ok` once.
        if (!ok || bytes.size() - at < static_cast<size_t>(size)) {
            ok = false;
            return 0;
        }
        uint64_t value = 0;
        for (int i = 0; i < size; ++i) value |= static_cast<uint64_t>(bytes[at++]) << (8 * i);
        return value;
    }
    const uint8_t* take(size_t size) {
        // `at` never passes the end, so the subtraction cannot wrap; comparing `at + size` instead
        // could overflow on a huge length where size_t has 32 bits.
        if (!ok || bytes.size() - at < size) {
            ok = false;
            return nullptr;
        }
        const uint8_t* start = bytes.data() + at;
        at += size;
        return start;
    }
};

bool binariesOffered() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    // Program binaries are core from desktop GL 4.1 and GLES 3.0 on; epoxy's numbers are major
    // times ten plus minor.
    const bool entryPoints =
        epoxy_is_desktop_gl()
            ? epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")
            : epoxy_gl_version() >= 30;
    if (!entryPoints) return false;
    // A driver may have the calls and still offer no format.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
#endif
}

std::string glString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}
}  // namespace

// Asks the driver, so the GL context must be current here.
GlProgramCache::GlProgramCache(std::optional<std::filesystem::path> folder) {
    if (!folder || !binariesOffered()) return;
    folder_ = *folder / "programs";
    driver_ = glString(GL_VENDOR) + "\n" + glString(GL_RENDERER) + "\n" + glString(GL_VERSION) +
              "\n" DAUB_VERSION "\n";
}

std::string GlProgramCache::keyOf(const std::string& vertex, const std::string& fragment) const {
    // The vertex length marks where the texts part: without it "ab" + "c" and "a" + "bc" would
    // give one key.
    return driver_ + std::to_string(vertex.size()) + "\n" + vertex + fragment;
}

std::filesystem::path GlProgramCache::fileOf(const std::string& vertex,
                                             const std::string& fragment) const {
    const std::string key = keyOf(vertex, fragment);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin",
                  static_cast<unsigned long long>(
                      fnv1a(reinterpret_cast<const uint8_t*>(key.data()), key.size())));
    return folder_ ? *folder_ / name : std::filesystem::path(name);
}

void GlProgramCache::prepare(GLuint program) const {
#ifndef __EMSCRIPTEN__
    if (folder_) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#else
    (void)program;
#endif
}

GLuint GlProgramCache::load(const std::string& vertex, const std::string& fragment) {
    if (!folder_) return 0;
    std::ifstream in(fileOf(vertex, fragment), std::ios::binary);
    if (!in) return 0;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    Reader read{bytes};
    const uint8_t* magic = read.take(sizeof kMagic);
    const std::string key = keyOf(vertex, fragment);
    const auto keyLength = static_cast<size_t>(read.number(4));
    const uint8_t* storedKey = read.take(keyLength);
    const auto format = static_cast<GLenum>(read.number(4));
    const auto binaryLength = static_cast<size_t>(read.number(4));
    const uint8_t* binary = read.take(binaryLength);
    // The checksum covers all bytes before itself, so the position is taken before reading it.
    const size_t checked = read.at;
    const uint64_t checksum = read.number(8);
    // `read.ok` comes first because take() gives null after a failed read; the key lengths are
    // compared before memcmp so that it stays inside the stored key.
    if (!read.ok || read.at != bytes.size() || std::memcmp(magic, kMagic, sizeof kMagic) != 0 ||
        keyLength != key.size() || std::memcmp(storedKey, key.data(), key.size()) != 0 ||
        checksum != fnv1a(bytes.data(), checked))
        return 0;
#ifdef __EMSCRIPTEN__
    (void)format;
    (void)binary;
    return 0;
#else
    // The checks above compare the file with itself and the key; whether the binary still works is
    // for the driver to say, through the link status.
    const GLuint program = glCreateProgram();
    glProgramBinary(program, format, binary, static_cast<GLsizei>(binaryLength));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return program;
    glDeleteProgram(program);  // the driver changed under the same name: built afresh
    return 0;
#endif
}

void GlProgramCache::store(GLuint program, const std::string& vertex, const std::string& fragment) {
#ifdef __EMSCRIPTEN__
    (void)program;
    (void)vertex;
    (void)fragment;
#else
    if (!folder_) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<uint8_t> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    // `written` may differ from the announced length; just the bytes written are kept.
    binary.resize(static_cast<size_t>(std::max(written, 0)));
    if (binary.empty()) return;
    const std::string key = keyOf(vertex, fragment);
    std::vector<uint8_t> bytes(std::begin(kMagic), std::end(kMagic));
    put32(bytes, static_cast<uint32_t>(key.size()));
    bytes.insert(bytes.end(), key.begin(), key.end());
    put32(bytes, format);
    put32(bytes, static_cast<uint32_t>(binary.size()));
    bytes.insert(bytes.end(), binary.begin(), binary.end());
    // Hashed before put64 appends, so the checksum does not cover itself.
    put64(bytes, fnv1a(bytes.data(), bytes.size()));
    std::error_code error;
    std::filesystem::create_directories(*folder_, error);
    std::string why;
    if (error || !Files::writeAtomically(fileOf(vertex, fragment).string(), bytes, &why))
        Log::info("render: compiled shaders not kept: " + (error ? error.message() : why));
#endif
}
