#pragma once
// The part the makers' scenes share: a captioned button that calls a function.
#include <functional>
#include <string>

#include "content/ui_parts.h"

class Button;
class Component;

Button& toolButton(Node& parent, const char* name, const std::string& caption, const UiBox& box,
                   Color color, Component& owner, std::function<void()> onClick);
