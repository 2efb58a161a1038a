/*
 * Synthesises the looping music from a table of track designs. For each of eight bars makeTrack
 * lays a pad, a bass and an arpeggio into buffers longer than the loop, then folds the overhang
 * back onto the start. The silent variant takes its length from the same trackSeconds, so both
 * last equally long.
 */
#include "content/sounds/music_tracks.h"

#include <array>
#include <string>

#include "content/sounds/clip_levels.h"
#include "platform/audio/synth/clip_builder.h"

namespace {
constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;
constexpr double kTailSeconds = 2.5;  // what rings past the last bar, folded onto the start
constexpr float kMusicPeak = 0.5f;    // under the effects, as music behind play should be
constexpr int kRest = -1;

// A track: four chords (MIDI notes, root first) played twice, each time under its own
// arpeggio of eighth notes; an arpeggio step names a chord tone an octave up, or rests.
struct TrackDesign {
    double beatsPerMinute;
    std::array<std::array<int, 3>, 4> chords;
    std::array<std::array<int, 8>, 2> arpeggios;
};

constexpr std::array<TrackDesign, kMusicTrackCount> kTracks = {{
    {84.0,
     {{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}},
     {{{0, 1, 2, 1, 0, 2, 1, kRest}, {2, 1, 0, 1, 2, kRest, 1, 0}}}},
    {76.0,
     {{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}},
     {{{0, kRest, 2, 1, kRest, 2, 0, kRest}, {2, 1, 2, kRest, 0, 1, 2, kRest}}}},
    {92.0,
     {{{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}}},
     {{{0, 2, 1, 2, 0, 2, 1, 2}, {1, 2, 0, 2, 1, kRest, 2, kRest}}}},
}};

// Each chord sounds 0.3 s past its bar and so overlaps the slow attack of the next, which hides
// the change.
void addPad(ClipBuilder& pad, const std::array<int, 3>& chord, double at, double length) {
    for (int note : chord)
        pad.add({.waveform = Waveform::Triangle,
                 .frequency = noteFrequency(note),
                 .duration = length + 0.3,
                 .volume = 0.07f,
                 .envelope = {.attack = 0.35, .release = 0.6}},
                at);
}

void addBass(ClipBuilder& sound, int root, double at, double beat) {
    // Two notes a bar, on the first and third beats, two octaves below the chord's root: 60
    // becomes 36.
    for (int half = 0; half < 2; ++half)
        sound.add({.frequency = noteFrequency(root - 24),
                   .duration = beat * 1.9,
                   .volume = 0.22f,
                   .envelope = {.attack = 0.015, .decay = 0.3, .sustain = 0.55f, .release = 0.4}},
                  at + half * 2 * beat);
}

void addArpeggio(ClipBuilder& sound, const std::array<int, 3>& chord,
                 const std::array<int, 8>& steps, double at, double beat) {
    const Envelope pluck{.attack = 0.006, .decay = 0.25, .sustain = 0.2f, .release = 0.35};
    for (size_t i = 0; i < steps.size(); ++i) {
        // Must come before the lookup: a rest is -1, no valid index into the chord.
        if (steps[i] == kRest) continue;
        // Step 1 of the chord 60, 64, 67 is 64, played an octave up as 76.
        const float frequency = noteFrequency(chord[static_cast<size_t>(steps[i])] + 12);
        const double start = at + static_cast<double>(i) * beat / 2.0;
        sound.add({.frequency = frequency, .duration = 0.7, .volume = 0.11f, .envelope = pluck},
                  start);
        // A quiet, shorter tone an octave higher brightens the start of each note.
        sound.add(
            {.frequency = frequency * 2.0f, .duration = 0.3, .volume = 0.025f, .envelope = pluck},
            start);
    }
}

double trackSeconds(const TrackDesign& design) {
    // At 84 beats per minute this is 60 / 84 * 4 * 8, about 22.86 s.
    return 60.0 / design.beatsPerMinute * kBeatsPerBar * kBars;
}

std::shared_ptr<const AudioClip> makeTrack(const TrackDesign& design, std::string name) {
    const double beat = 60.0 / design.beatsPerMinute;
    const double bar = beat * kBeatsPerBar;
    const double length = trackSeconds(design);
    ClipBuilder played(length + kTailSeconds, 1, kSoundSampleRate);
    // The pad has its own buffer so that the low-pass below dulls it alone; it must be filtered
    // before it is mixed in.
    ClipBuilder pad(length + kTailSeconds, 1, kSoundSampleRate);
    for (int b = 0; b < kBars; ++b) {
        // Bar 5 takes chord 5 % 4 = 1 and, further down, arpeggio 5 / 4 = 1: the same chords come
        // round under the second pattern.
        const auto& chord = design.chords[static_cast<size_t>(b % 4)];
        const double at = b * bar;
        addPad(pad, chord, at, bar);
        addBass(played, chord[0], at, beat);
        addArpeggio(played, chord, design.arpeggios[static_cast<size_t>(b / 4)], at, beat);
    }
    pad.filter(FilterKind::LowPass, 1400.0f);
    played.mix(pad).filter(FilterKind::HighPass, 25.0f);

    // What rings past the end is heard at the start of the next time round, so the loop has no
    // seam.
    ClipBuilder loop(length, 1, kSoundSampleRate);
    // The second mix starts one loop length early, so a sound at length + 0.2 s lands at 0.2 s.
    loop.mix(played).mix(played, -length);
    // Levelled only after the fold, since the added tail can raise the peak at the start.
    return loop.normalize(kMusicPeak).build(std::move(name));
}
}  // namespace

std::shared_ptr<const AudioClip> makeMusicTrack(int index) {
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and is
    // caught too.
    return makeTrack(kTracks.at(static_cast<size_t>(index)), "music_" + std::to_string(index));
}

std::shared_ptr<const AudioClip> makeSilentMusicTrack(int index) {
    // The fraction of a frame is cut off: track 0 gives 1097142 frames, all zero because the
    // vector value-initialises them.
    const auto frames = static_cast<size_t>(trackSeconds(kTracks.at(static_cast<size_t>(index))) *
                                            kSoundSampleRate);
    return std::make_shared<const AudioClip>(std::vector<int16_t>(frames), 1, kSoundSampleRate,
                                             "music_" + std::to_string(index));
}
