#pragma once
// StoreNotice: tells the player on the first screen that their saved progress could not be used
// and was kept aside (damaged, or saved by a newer version of the game), so that a fresh start
// is no silent loss; and, on the first screen after a write failed, that progress cannot be
// saved (the game goes on in memory). Each is told once.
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

    // In start, after the scene load's retry of unsaved writes: a retry that lands says nothing.
    void start() override;

    // What the notice says of a kept-aside store.
    static std::string titleFor(const KeptAsideStore& kept);
    static std::string messageFor(const KeptAsideStore& kept);
    static constexpr const char* kSaveFailureTitle = "Progress cannot be saved";
    static std::string messageForSaveFailure(const std::string& cause);

private:
    void show(const std::string& titleText, const std::string& messageText);
    void close();
};
