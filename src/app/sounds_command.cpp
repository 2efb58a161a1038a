/*
 * Exports the sound catalogue as WAV files, effects first and then music. The folder is prepared
 * before the first clip is encoded, and each clip is written and reported before the next, so the
 * first failure ends the run.
 */
#include "app/sounds_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "audio/sound_type.h"
#include "content/sounds/clip_levels.h"
#include "content/sounds/sound_catalogue.h"
#include "platform/audio/wav_writer.h"
#include "platform/files/file_writer.h"

namespace {

bool writeClip(const std::filesystem::path& path, const AudioClip& clip) {
    std::string error;
    // The atomic write is meant to keep a half-written file from appearing under the final name.
    if (!Files::writeAtomically(path.string(), encodeWav(clip), &error)) {
        std::cerr << path.string() << ": cannot be written (" << error << ")\n";
        return false;
    }
    std::printf("%s: %.3f s, peak %.3f\n", path.filename().string().c_str(), clip.length(),
                static_cast<double>(peakOf(clip)));
    return true;
}

int writeSounds(const std::filesystem::path& folder) {
    std::error_code error;
    // The error is not examined here, since the directory test below decides: it also catches a
    // path that names an ordinary file.
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) {
        std::cerr << folder.string() << ": cannot be used as the output folder (--out)\n";
        return ExitCode::unusable;
    }
    const SoundCatalogue& catalogue = soundCatalogue();
    for (const SoundEffect& effect : catalogue.effects) {
        const std::string name = std::string(soundTypeName(effect.soundType)) + ".wav";
        // Files written before a failure stay in the folder.
        if (!writeClip(folder / name, *effect.clip)) return ExitCode::unusable;
    }
    for (const auto& track : catalogue.music)
        if (!writeClip(folder / (track->name() + ".wav"), *track)) return ExitCode::unusable;
    return ExitCode::done;
}
}  // namespace

Subcommand addSoundsCommand(CLI::App& app) {
    auto out = std::make_shared<std::string>();
    CLI::App* command =
        app.add_subcommand("sounds", "Write every sound effect and music track as a WAV file");
    command->footer(exitCodesFooter({{ExitCode::done, "every file was written"},
                                     {ExitCode::unusable, "the output folder cannot be used"}}));
    command->add_option("--out", *out, "Folder the WAV files are written to")->required();
    // The shared string holds the path until the command runs, after parsing has filled it.
    return {command, [out] { return writeSounds(*out); }};
}
