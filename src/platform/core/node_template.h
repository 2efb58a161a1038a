#pragma once
// Templates: a template is a function that builds a fresh subtree under a parent and returns its
// root. "A copy of a template" is a call of it; live nodes are never deep-copied.
#include <functional>

#include "platform/core/engine.h"

using NodeTemplate = std::function<Node&(Node& parent)>;

// Builds a copy of `build` under `parent`. Awake of the new components runs once the whole copy
// exists, so the template can wire its components to each other first.
inline Node& instantiate(const NodeTemplate& build, Node& parent) {
    Engine::BuildScope scope(parent.scene()->engine());
    return build(parent);
}
