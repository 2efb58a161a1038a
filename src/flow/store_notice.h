#pragma once
// StoreNotice: tells the player on the first screen that their saved progress could not be used
// and was kept aside (damaged, or saved by a newer version of the game), so that a fresh start
// is no silent loss. It reads the engine's StoreReport once: later scenes show nothing.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/store/store_report.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class StoreNotice : public Component {
public:
    Ref<Node> panel;  // shown only with something to report
    Ref<Text> title;
    Ref<Text> message;
    Ref<Button> closeButton;

    void awake() override;

    // What the notice says of a kept-aside store.
    static std::string titleFor(const KeptAsideStore& kept);
    static std::string messageFor(const KeptAsideStore& kept);

private:
    void close();
};
