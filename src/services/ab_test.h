#pragma once
// AB_Test: keeps the player's A/B group in the store. Every player counts as group B; no behaviour
// of the game depends on the stored group.
#include "platform/core/component.h"

namespace Controllers {

class AB_Test : public Component {
public:
    enum class TypeOfTest { A = 0, B = 1 };
    static inline TypeOfTest currType = TypeOfTest::A;

    void awake() override;

    static bool IsB() { return true; }
    static void SetTestToA();
    static void SetTestToB();
};

}  // namespace Controllers
