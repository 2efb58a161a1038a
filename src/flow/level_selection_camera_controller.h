#pragma once
// LevelSelectionCameraController: the map camera's own steps; the travel is the manager's.
#include "platform/core/component.h"

class LevelSelectionCameraController : public Component {};
