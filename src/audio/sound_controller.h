#pragma once
// SoundController: the one component through which the game plays sound. A pool of effect
// players serves the catalogue's effects with their pitch rules; one music player plays the
// tracks, and filters on it can be swept to muffle or thin the music. The player's sound switch
// silences effects only.
#include <array>
#include <memory>
#include <vector>

#include "audio/sound_effect.h"
#include "platform/audio/audio_filter.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

enum class MusicFilter { None = 0, LowPass = 1, HighPass = 2, Both = 3 };

class SoundController : public Component {
public:
    static constexpr int PoolSize = 30;

    std::vector<SoundEffect> soundEffects;
    std::vector<std::shared_ptr<const AudioClip>> musicClips;
    MusicFilter musicFilter = MusicFilter::None;
    bool autoNext = false;
    bool autoPlay = false;
    bool randomMusic = false;

    void start() override;
    void update() override;

    // The index of the effect player used; -1 when none could be; 0 when sound is switched off.
    int PlaySoundEffect(SoundType soundType, bool randomPitch = false,
                        bool proggresivePitch = false, bool randomPitchFixedValues = false);
    void StopPlaying(int index);
    void stopPlayingAll();
    void ResetSoundEffect(SoundType soundType);
    // Plays nothing while the player's music switch ("_usingMusic") is off.
    void PlayMusic(int clip);
    // After the music switch changed: off stops the music at once, on starts this scene's again.
    void applyMusicSwitch();
    void SwitchMusicFilter(bool activateFilter);
    void SwitchMusicFilter(bool activateFilter, MusicFilter filterMode);

    // What tests and tools inspect; null before start.
    AudioSource* musicSource() const { return _musicSource.get(); }
    AudioSource* effectSource(int index) const;
    LowPassFilter* lowPassFilter() const { return _lowPassFilter.get(); }
    HighPassFilter* highPassFilter() const { return _highPassFilter.get(); }

private:
    struct Sweep;
    void preparePool();
    Routine sweepFilter(Ref<AudioFilter> filter, Sweep sweep);

    Ref<AudioSource> _musicSource;
    Ref<HighPassFilter> _highPassFilter;
    Ref<LowPassFilter> _lowPassFilter;
    std::array<Ref<AudioSource>, PoolSize> _effectSources;
    int _currentMusic = 0;
};
