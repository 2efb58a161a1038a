/*
 * Plays sound effects and music through audio sources built as child nodes at start, one for music
 * and thirty for effects. An effect request looks up its catalogue entry, takes the first idle
 * source, sets clip, pitch and volume on it and returns its index, which StopPlaying takes back.
 * Music goes through PlayMusic, called on start, when a track ends or when the music switch
 * changes. Filter changes run as routines that move the cut-off a little each frame. start has to
 * run first, because it creates the sources and filters the other calls use.
 */
#include "audio/sound_controller.h"

#include <cassert>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/math/smooth_damp.h"
#include "platform/store/settings.h"
#include "registry/global_ref.h"
#include "registry/settings_keys.h"

namespace {
constexpr float kMusicVolume = 0.6f;
constexpr float kResetPitch = 0.7f;
constexpr float kSweepSmoothTime = 0.3f;
}  // namespace

// One row of the sweep table: where the cut-off starts, where it is smoothed to, and while
// which condition the loop goes on (the bounds differ by a hertz from the targets, so it ends).
struct SoundController::Sweep {
    float from;
    float target;
    bool (*continues)(float cutoff);
    // True enables the filter as the sweep begins and leaves it on; false keeps it on until the
    // sweep has ended, then disables it.
    bool activate;
};

// The pool comes before the music: PlayMusic returns without a sound while there is no music
// source, and preparePool may still turn autoNext off, which changes how the track is chosen.
void SoundController::start() {
    GlobalRef::soundController = this;
    preparePool();
    if (autoPlay) PlayMusic(0);
}

void SoundController::update() {
    // The 0 counts for nothing here, since with autoNext PlayMusic takes a random track or
    // _currentMusic. While the music switch is off this call repeats each frame and returns at
    // once.
    if (autoNext && _musicSource && !_musicSource->isPlaying()) PlayMusic(0);
}

namespace {
bool musicSwitchedOn() {
    return Settings::getInt(Keys::_usingMusic, 1) != 0;
}
}  // namespace

void SoundController::applyMusicSwitch() {
    if (!_musicSource) return;
    if (!musicSwitchedOn())
        _musicSource->stop();
    else if ((autoPlay || autoNext) && !_musicSource->isPlaying())
        PlayMusic(0);
}

void SoundController::preparePool() {
    Node& music = node().createChild("Music Source");
    _musicSource = music.addComponent<AudioSource>();
    // A single clip repeats by looping on the source itself; with several, the source has to stop
    // so that update can notice the end and move on.
    _musicSource->loop = musicClips.size() == 1;
    switch (musicFilter) {
        case MusicFilter::None:
            break;
        case MusicFilter::LowPass:
            _lowPassFilter = music.addComponent<LowPassFilter>();
            break;
        case MusicFilter::HighPass:
            _highPassFilter = music.addComponent<HighPassFilter>();
            break;
        case MusicFilter::Both:
            _highPassFilter = music.addComponent<HighPassFilter>();
            _lowPassFilter = music.addComponent<LowPassFilter>();
            break;
        default:
            throw std::invalid_argument("musicFilter");
    }
    // Filters are attached but silent until a sweep enables them, so the music starts unfiltered.
    if (_highPassFilter) _highPassFilter->setEnabled(false);
    if (_lowPassFilter) _lowPassFilter->setEnabled(false);

    if (musicClips.size() == 1 && autoNext) {
        Log::warning("Auto next has been disabled, because there is only one music clip");
        autoNext = false;
    }
    for (Ref<AudioSource>& source : _effectSources)
        source = node().createChild("Effect Source").addComponent<AudioSource>();
}

AudioSource* SoundController::effectSource(int index) const {
    assert(index >= 0 && index < PoolSize && "an effect player's index is 0 to 29");
    return _effectSources[static_cast<size_t>(index)].get();
}

// Returns -1 when the catalogue has no such type or all thirty sources are busy. If several
// entries share a type, the first one is played.
int SoundController::PlaySoundEffect(SoundType soundType, bool randomPitch, bool proggresivePitch,
                                     bool randomPitchFixedValues) {
    if (Settings::getInt(Keys::_usingSound, 1) == 0) return 0;
    SoundEffect* effect = nullptr;
    for (SoundEffect& entry : soundEffects)
        if (entry.soundType == soundType) {
            effect = &entry;
            break;
        }
    if (!effect) return -1;
    for (int index = 0; index < PoolSize; ++index) {
        AudioSource* source = _effectSources[static_cast<size_t>(index)].get();
        if (!source || source->isPlaying()) continue;
        source->clip = effect->clip;
        if (randomPitch) {
            source->pitch = Random::range(effect->minPitch, effect->maxPitch);
        } else if (randomPitchFixedValues) {
            // The list must hold at least one pitch, because the index is drawn from 0 up to its
            // size.
            assert(!effect->possiblePitches.empty() && "fixed-value pitch needs possiblePitches");
            const int count = static_cast<int>(effect->possiblePitches.size());
            source->pitch = effect->possiblePitches[static_cast<size_t>(Random::range(0, count))];
        } else {
            source->pitch = effect->pitch;
        }
        // Progressive pitch overrides whichever pitch was chosen above. With the default 0.7 and
        // step 0.1, successive plays sound at 0.7, 0.8 and 0.9. The step is taken only once a free
        // source is found, so a dropped request does not advance it.
        if (proggresivePitch) {
            source->pitch = effect->startPitch;
            effect->startPitch += effect->pitchDelta;
        }
        source->volume = effect->volume;
        source->play();
        return index;
    }
    return -1;
}

void SoundController::StopPlaying(int index) {
    // Lets callers hand back the -1 of a failed PlaySoundEffect unchecked.
    if (index < 0) return;
    if (AudioSource* source = effectSource(index)) source->stop();
}

void SoundController::stopPlayingAll() {
    for (int index = 0; index < PoolSize; ++index) StopPlaying(index);
}

// Restarts the progressive climb at 0.7, whatever startPitch the catalogue entry was given.
void SoundController::ResetSoundEffect(SoundType soundType) {
    for (SoundEffect& entry : soundEffects)
        if (entry.soundType == soundType) entry.startPitch = kResetPitch;
}

void SoundController::PlayMusic(int clip) {
    if (musicClips.empty() || !_musicSource || !musicSwitchedOn()) return;
    const int count = static_cast<int>(musicClips.size());
    // randomMusic wins over autoNext, and autoNext over the caller's clip, so the argument matters
    // only when both are off.
    const int track = randomMusic ? Random::range(0, count) : autoNext ? _currentMusic : clip;
    assert(track >= 0 && track < count && "PlayMusic needs a track below the track count");
    _musicSource->clip = musicClips[static_cast<size_t>(track)];
    _musicSource->volume = kMusicVolume;
    _musicSource->play();
    // Moves on only after a track was really started, and wraps: three clips play as 0, 1, 2, 0.
    if (autoNext) _currentMusic = (_currentMusic + 1) % count;
}

// Takes the filter from musicFilter, so it needs exactly one to be configured; with Both, callers
// name the one they mean through the other overload.
void SoundController::SwitchMusicFilter(bool activateFilter) {
    if (musicFilter == MusicFilter::None || musicFilter == MusicFilter::Both) {
        Log::warning("Music Filter: None or Both is selected");
        return;
    }
    SwitchMusicFilter(activateFilter, musicFilter);
}

void SoundController::SwitchMusicFilter(bool activateFilter, MusicFilter filterMode) {
    static constexpr Sweep lowPassOn{10000.0f, 300.0f, [](float f) { return f >= 301.0f; }, true};
    static constexpr Sweep lowPassOff{300.0f, 10000.0f, [](float f) { return f <= 9999.0f; },
                                      false};
    static constexpr Sweep highPassOn{10.0f, 2000.0f, [](float f) { return f < 1990.0f; }, true};
    static constexpr Sweep highPassOff{2000.0f, 10.0f, [](float f) { return f >= 11.0f; }, false};
    switch (filterMode) {
        case MusicFilter::None:
        case MusicFilter::Both:
            return;
        case MusicFilter::LowPass:
            assert(_lowPassFilter && "the music has no low-pass filter (musicFilter)");
            startRoutine(sweepFilter(_lowPassFilter, activateFilter ? lowPassOn : lowPassOff));
            return;
        case MusicFilter::HighPass:
            assert(_highPassFilter && "the music has no high-pass filter (musicFilter)");
            startRoutine(sweepFilter(_highPassFilter, activateFilter ? highPassOn : highPassOff));
            return;
    }
    // Reached only by a value outside the enumeration.
    throw std::invalid_argument("filterMode");
}

// The filter and the sweep are taken by value because the routine outlives the call that started
// it.
Routine SoundController::sweepFilter(Ref<AudioFilter> filter, Sweep sweep) {
    if (!filter) co_return;
    // The cut-off is set before the filter is enabled, so it is never heard at an old frequency.
    filter->cutoffFrequency = sweep.from;
    if (sweep.activate) filter->setEnabled(true);
    float velocity = 0.0f;
    // Smoothing slows down as it nears the target, so the loop ends just short of it: the low-pass
    // sweep from 10000 to 300 stops on the first frame below 301.
    while (filter && sweep.continues(filter->cutoffFrequency)) {
        co_await Wait::nextFrame();
        // The filter may have been destroyed while the routine was waiting.
        if (!filter) co_return;
        filter->cutoffFrequency = math::smoothDamp(filter->cutoffFrequency, sweep.target, velocity,
                                                   kSweepSmoothTime, Time::deltaTime());
    }
    if (filter && !sweep.activate) filter->setEnabled(false);
}
