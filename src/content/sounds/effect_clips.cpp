#include "content/sounds/effect_clips.h"

#include "content/sounds/clip_levels.h"
#include "platform/audio/synth/clip_builder.h"

// Sections: air and noise (whoosh, hiss, slide); soft bodies (squelch, bumps); bright tones
// (coin, chimes). Every sound is levelled to one loudness by finishClip.
namespace {
constexpr float kEffectLoudness = 0.22f;  // RMS of a sound's loudest 50 ms

ClipBuilder silence(double seconds, uint32_t noiseSeed = 1) {
    return ClipBuilder(seconds, 1, kSoundSampleRate, noiseSeed);
}

Tone noise(double duration, Envelope envelope, float volume = 0.5f) {
    return Tone{
        .waveform = Waveform::Noise, .duration = duration, .volume = volume, .envelope = envelope};
}

// A struck note: its partials fade at once after a short attack, the upper ones sooner.
void addBell(ClipBuilder& sound, float frequency, double at, double length, float volume) {
    const Envelope strike{
        .attack = 0.004, .decay = length * 0.5, .sustain = 0.25f, .release = length * 0.5};
    sound.add({.frequency = frequency, .duration = length, .volume = volume, .envelope = strike},
              at);
    Envelope shorter = strike;
    shorter.decay = length * 0.25;
    shorter.sustain = 0.1f;
    sound.add({.frequency = frequency * 2.0f,
               .duration = length * 0.7,
               .volume = volume * 0.3f,
               .envelope = shorter},
              at);
    sound.add({.frequency = frequency * 3.0f,
               .duration = length * 0.4,
               .volume = volume * 0.12f,
               .envelope = shorter},
              at);
}

// --- air and noise ------------------------------------------------------------------------------

// Air rushing past: band-limited noise swelling in and out, a higher band trailing behind.
ClipBuilder woosh() {
    ClipBuilder low = silence(0.5, 11);
    low.add(noise(0.5, {.attack = 0.2, .release = 0.28}));
    low.filter(FilterKind::LowPass, 900.0f)
        .filter(FilterKind::LowPass, 900.0f)
        .filter(FilterKind::HighPass, 200.0f);
    ClipBuilder high = silence(0.5, 12);
    high.add(noise(0.38, {.attack = 0.16, .release = 0.2}), 0.1);
    high.filter(FilterKind::LowPass, 2600.0f)
        .filter(FilterKind::LowPass, 2600.0f)
        .filter(FilterKind::HighPass, 900.0f);
    return low.mix(high, 0.0, 0.6f);
}

// A soft hiss of something gliding: high noise held steady, fading out.
ClipBuilder sliding() {
    ClipBuilder sound = silence(0.6, 21);
    sound.add(noise(0.6, {.attack = 0.06, .release = 0.35}));
    return sound.filter(FilterKind::HighPass, 1800.0f).filter(FilterKind::LowPass, 6000.0f);
}

// The picture lifting off the floor: a rising air sweep over a gliding low tone.
ClipBuilder slideFromFloor() {
    ClipBuilder air = silence(0.8, 31);
    air.add(noise(0.8, {.attack = 0.35, .release = 0.4}));
    air.filter(FilterKind::LowPass, 1800.0f).filter(FilterKind::HighPass, 300.0f);
    ClipBuilder glide = silence(0.8);
    glide.add({.waveform = Waveform::Triangle,
               .frequency = 180.0f,
               .endFrequency = 520.0f,
               .duration = 0.8,
               .volume = 0.25f,
               .envelope = {.attack = 0.3, .release = 0.45}});
    glide.filter(FilterKind::LowPass, 1500.0f);
    return air.mix(glide);
}

// --- soft bodies
// ----------------------------------------------------------------------------------

// A jelly squelch: a wet pitch bend up and down with a short smack of low noise.
ClipBuilder jellySquish() {
    ClipBuilder sound = silence(0.26, 41);
    sound.add({.frequency = 170.0f,
               .endFrequency = 330.0f,
               .duration = 0.07,
               .volume = 0.5f,
               .envelope = {.attack = 0.008, .release = 0.01}});
    sound.add({.frequency = 330.0f,
               .endFrequency = 120.0f,
               .duration = 0.18,
               .volume = 0.5f,
               .envelope = {.attack = 0.01, .decay = 0.08, .sustain = 0.5f, .release = 0.08}},
              0.065);
    sound.add({.waveform = Waveform::Triangle,
               .frequency = 510.0f,
               .endFrequency = 240.0f,
               .duration = 0.12,
               .volume = 0.15f,
               .envelope = {.attack = 0.01, .release = 0.08}},
              0.06);
    ClipBuilder smack = silence(0.26, 42);
    smack.add(noise(0.09, {.attack = 0.004, .decay = 0.03, .sustain = 0.3f, .release = 0.05}));
    smack.filter(FilterKind::LowPass, 1200.0f);
    return sound.mix(smack, 0.05, 0.7f).filter(FilterKind::LowPass, 2200.0f);
}

// A bump against a wall: a low thud falling in pitch, its click smothered.
ClipBuilder bump(float frequency, double length, float cutoff, uint32_t seed) {
    ClipBuilder sound = silence(length, seed);
    sound.add(
        {.frequency = frequency,
         .endFrequency = frequency * 0.5f,
         .duration = length,
         .volume = 0.7f,
         .envelope = {
             .attack = 0.003, .decay = length * 0.4, .sustain = 0.35f, .release = length * 0.55}});
    ClipBuilder knock = silence(length, seed + 1);
    knock.add(noise(0.04, {.attack = 0.001, .release = 0.035}));
    knock.filter(FilterKind::LowPass, cutoff);
    return sound.mix(knock, 0.0, 0.5f).filter(FilterKind::LowPass, cutoff);
}

// --- bright tones
// ---------------------------------------------------------------------------------

// A retro coin: two quick square notes a fourth apart, softened at the top.
ClipBuilder retroCoin() {
    ClipBuilder sound = silence(0.36);
    sound.add({.waveform = Waveform::Square,
               .frequency = noteFrequency(83),
               .duration = 0.075,
               .volume = 0.3f,
               .pulseWidth = 0.25f,
               .envelope = {.attack = 0.002, .release = 0.01}});
    sound.add({.waveform = Waveform::Square,
               .frequency = noteFrequency(88),
               .duration = 0.28,
               .volume = 0.3f,
               .pulseWidth = 0.25f,
               .envelope = {.attack = 0.002, .decay = 0.08, .sustain = 0.45f, .release = 0.18}},
              0.075);
    return sound.filter(FilterKind::LowPass, 5000.0f);
}

// A rising chime: a major arpeggio of struck notes.
ClipBuilder success() {
    ClipBuilder sound = silence(0.8);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) addBell(sound, noteFrequency(notes[i]), 0.08 * i, 0.5, 0.3f);
    return sound;
}

// The level is solved: a full chord rung twice, the second time an octave higher and softer.
ClipBuilder levelSolvedChime() {
    ClipBuilder sound = silence(1.3);
    for (int note : {67, 72, 76}) addBell(sound, noteFrequency(note), 0.0, 1.1, 0.22f);
    for (int note : {79, 84, 88}) addBell(sound, noteFrequency(note), 0.18, 1.1, 0.12f);
    return sound;
}

ClipBuilder design(SoundType type) {
    switch (type) {
        case SoundType::Woosh:
            return woosh();
        case SoundType::Sliding:
            return sliding();
        case SoundType::Success:
            return success();
        case SoundType::LevelSolvedChime:
            return levelSolvedChime();
        case SoundType::JellySquishSound:
            return jellySquish();
        case SoundType::FinishedLevelSlideFromFloor:
            return slideFromFloor();
        case SoundType::HitWall:
            return bump(170.0f, 0.22, 1000.0f, 61);
        case SoundType::HitWall2:
            return bump(280.0f, 0.14, 1600.0f, 71);
        case SoundType::RetroCoin:
            return retroCoin();
    }
    return silence(0.1);
}
}  // namespace

std::shared_ptr<const AudioClip> makeEffectClip(SoundType type) {
    ClipBuilder sound = design(type);
    return finishClip(sound, kEffectLoudness, std::string(soundTypeName(type)));
}
