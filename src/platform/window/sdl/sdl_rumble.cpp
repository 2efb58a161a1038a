/*
 * Runs both motors of a controller, starting the subsystem and opening the controller on demand.
 * It keeps the controller's instance id instead of a pointer and asks SDL for the pointer at each
 * use, because code elsewhere may have closed the controller. A failed start is remembered and not
 * tried again.
 */
#include "platform/window/sdl/sdl_rumble.h"

#include <SDL.h>

#include <algorithm>

namespace {

Uint16 motorStrength(float strength) {
    // Half strength gives 32767. Clamping comes first because a larger product would not fit 16
    // bits.
    return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
}

}  // namespace

SdlRumble::~SdlRumble() {
    if (subsystem_ != Subsystem::Running) return;
    // Another owner's SDL_Quit may already have closed the controller and the subsystem.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_GameController* open = SDL_GameControllerFromInstanceID(controller_))
            SDL_GameControllerClose(open);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool SdlRumble::startSubsystem() {
    if (subsystem_ == Subsystem::Untried)
        subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0 ? Subsystem::Running
                                                                     : Subsystem::Failed;
    return subsystem_ == Subsystem::Running && SDL_WasInit(SDL_INIT_GAMECONTROLLER);
}

bool SdlRumble::openController() {
    if (SDL_GameController* open = SDL_GameControllerFromInstanceID(controller_)) {
        // An unplugged controller stays open until closed, so it is released before another is
        // sought.
        if (SDL_GameControllerGetAttached(open)) return true;
        SDL_GameControllerClose(open);
    }
    controller_ = -1;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        // Joysticks without a controller mapping are counted too and must be skipped.
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* opened = SDL_GameControllerOpen(i)) {
            controller_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
            return true;
        }
    }
    return false;
}

bool SdlRumble::rumble(float lowFrequency, float highFrequency, int milliseconds) {
    if (!startSubsystem() || !openController()) return false;
    // A negative time becomes 0; converted directly to unsigned it would be enormous.
    return SDL_GameControllerRumble(SDL_GameControllerFromInstanceID(controller_),
                                    motorStrength(lowFrequency), motorStrength(highFrequency),
                                    static_cast<Uint32>(std::max(milliseconds, 0))) == 0;
}
