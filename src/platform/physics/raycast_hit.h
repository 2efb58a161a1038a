#pragma once
#include "platform/math/types.h"

class Collider;
class Node;

struct RaycastHit {
    Collider* collider = nullptr;
    Node* node = nullptr;  // the collider's node
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;  // from the ray's origin
};
