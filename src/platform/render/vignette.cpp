/*
 * Enabled vignettes join a shared list and leave it when disabled; active() returns the front of
 * that list, or nullptr.
 */
#include "platform/render/vignette.h"

#include "platform/render/enabled_list.h"

Vignette* Vignette::active() {
    const auto& items = EnabledList<Vignette>::items();
    return items.empty() ? nullptr : items.front();
}

void Vignette::onEnable() {
    EnabledList<Vignette>::add(this);
}

void Vignette::onDisable() {
    EnabledList<Vignette>::remove(this);
}
