/*
 * Turns a frame's backend calls into a list of plain entries and folds each into a running 64-bit
 * hash as it arrives, so a frame can be compared before anything is drawn. begin() comes first in
 * a frame, since it empties the lists and restarts the hash. Views and instances are copied into
 * side arrays that the entries refer to by index. Targets, meshes and materials are kept as bare
 * pointers, so they must outlive replay(), which passes the calls on in recorded order.
 */
#include "platform/render/frame_recorder.h"

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/shader.h"

namespace {
constexpr uint64_t kFnvOffset = 1469598103934665603ULL;
constexpr uint64_t kFnvPrime = 1099511628211ULL;
}  // namespace

void FrameRecorder::begin(uint64_t seed) {
    calls_.clear();
    views_.clear();
    instances_.clear();
    hash_ = kFnvOffset;
    mixValue(seed);
    // A shader replaced under its name draws differently with the same materials.
    mixValue(Shaders::revision());
}

// FNV-1a: xor, then multiply, byte by byte, so the order of calls counts as well as their content.
// A pointer is hashed by its address alone, which is why draw() adds versions.
void FrameRecorder::mix(const void* bytes, size_t size) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ byte[i]) * kFnvPrime;
}

void FrameRecorder::setTarget(RenderTexture* target) {
    calls_.push_back({.op = Op::Target, .target = target});
    mixValue(Op::Target);
    mixValue(target);
}

void FrameRecorder::setFrameTarget() {
    calls_.push_back({.op = Op::FrameTarget});
    mixValue(Op::FrameTarget);
}

void FrameRecorder::copyPicture(RenderTexture* from, RenderTexture* to) {
    calls_.push_back({.op = Op::Copy, .target = from, .to = to});
    mixValue(Op::Copy);
    mixValue(from);
    mixValue(to);
}

void FrameRecorder::clear(std::optional<Color> color, bool depth) {
    calls_.push_back({.op = Op::Clear, .color = color, .depth = depth});
    mixValue(Op::Clear);
    // Mixed even when there is no colour, so a clear without one still leaves its mark.
    mixValue(color.has_value());
    if (color) mixValue(*color);
    mixValue(depth);
}

// The time is left out of the signature here: a draw whose shader reads it adds it.
void FrameRecorder::setView(const ViewSetup& view) {
    // The size before the push is the index the view is about to get: 0 for the first.
    calls_.push_back({.op = Op::View, .view = views_.size()});
    views_.push_back(view);
    mixValue(Op::View);
    mixValue(view.view);
    mixValue(view.projection);
    mixValue(view.lighting);
}

bool FrameRecorder::readsTime(const Material& material) {
    // The cache is keyed by shader address, so answers from an earlier revision are dropped before
    // any lookup.
    if (shaderRevision_ != Shaders::revision()) {
        readsTime_.clear();
        shaderRevision_ = Shaders::revision();
    }
    const ShaderSource* shader = material.shader();
    if (!shader) return false;
    // The source is searched once per shader and revision; later draws take the stored answer.
    auto [known, added] = readsTime_.try_emplace(shader, false);
    if (added)
        known->second = shader->vertex.find("u_time") != std::string::npos ||
                        shader->fragment.find("u_time") != std::string::npos;
    return known->second;
}

void FrameRecorder::draw(const DrawCommand& command) {
    // The range starts where the array ends now: with 5 instances kept and 3 arriving, begin is 5
    // and count 3.
    Call call{.op = Op::Draw,
              .mesh = command.mesh,
              .material = command.material,
              .model = command.model,
              .instanceBegin = instances_.size(),
              .instanceCount = command.instances.size()};
    instances_.insert(instances_.end(), command.instances.begin(), command.instances.end());
    calls_.push_back(call);
    mixValue(Op::Draw);
    mixValue(command.mesh);
    if (command.mesh) mixValue(command.mesh->version());
    mixValue(command.material);
    if (command.material) {
        mixValue(command.material->id());
        mixValue(command.material->version());
        // A texture's pixels may change while its material does not.
        for (const auto& [name, texture] : command.material->textures()) {
            mixValue(texture.get());
            if (texture) mixValue(texture->version());
        }
        // The time comes from the latest recorded view, the one this draw will be replayed under.
        if (readsTime(*command.material) && !views_.empty()) mixValue(views_.back().time);
    }
    mixValue(command.model);
    if (!command.instances.empty()) mix(command.instances.data(), command.instances.size_bytes());
}

void FrameRecorder::replay() {
    for (const Call& call : calls_) {
        switch (call.op) {
            case Op::Target:
                backend_.setTarget(call.target);
                break;
            case Op::FrameTarget:
                backend_.setFrameTarget();
                break;
            case Op::Copy:
                backend_.copyPicture(call.target, call.to);
                break;
            case Op::Clear:
                backend_.clear(call.color, call.depth);
                break;
            case Op::View:
                backend_.setView(views_[call.view]);
                break;
            case Op::Draw:
                // The span is made only now because instances_ may have moved in memory while it
                // grew.
                backend_.draw({call.mesh, call.material, call.model,
                               std::span<const InstanceData>(instances_.data() + call.instanceBegin,
                                                             call.instanceCount)});
                break;
        }
    }
}
