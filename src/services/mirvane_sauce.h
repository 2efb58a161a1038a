#pragma once
// MirvaneSauce: starts the outside services when the game launches (the social SDK with its
// activation event and the player's consent, then analytics), hands over to the entry scene,
// and reports level starts and ends to analytics. It survives scene loads.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class MirvaneSauce : public Component {
public:
    static inline Ref<MirvaneSauce> _instance;
    bool consent = false;
    // What runs once the services have started: the scene set-up hands over to the entry scene.
    std::function<void()> handOver;

    void awake() override;
    void start() override;

    // The cached instance, else the first one among the loaded scenes; nullptr with none.
    static MirvaneSauce* Instance();

    void InitMirvaneSauce();
    // The continuation after the platform's tracking-permission prompt; 3 is "allowed".
    void AfterIosPopup(int allow);

    static void OnGameStarted(int level, const std::string& levelName);
    static void OnGameFinished(bool levelComplete, int score, int level,
                               const std::string& levelName);
    static void onCustomEvent(const std::string& eventName);

    // "Tutorial", "Level n" in the random phase, else "Level n - name".
    static std::string progressionName(int level, const std::string& levelName);

private:
    void startSocialSdk();
    void handOverToEntryScene();
};
