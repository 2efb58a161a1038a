#pragma once
// Paint splashes on the floor in front of a block's four faces, where a sponge slides by or
// comes to a stop against the block.
#include <memory>

class Node;
struct SplatterLooks;

// The decal meshes and materials, shared by every block of a scene.
std::shared_ptr<const SplatterLooks> makeSplatterLooks();
void addSplatters(Node& block, const SplatterLooks& looks);
