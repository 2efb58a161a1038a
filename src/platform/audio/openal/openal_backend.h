#pragma once
// The OpenAL Soft backend. Sources without filters play their clip's buffer directly (OpenAL does
// gain, pitch and loop); a source with filters is streamed: its clip is filtered in software in
// short blocks and queued on its OpenAL source (see openal_stream.h).
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

struct OpenAlOpening {
    std::unique_ptr<AudioBackend> backend;  // null when the device could not be opened
    std::string error;
};

// The system's default output device.
OpenAlOpening openOpenAlDevice();
// A loopback device that mixes only when asked, into memory, as stereo float at `sampleRate`.
OpenAlOpening openOpenAlLoopback(int sampleRate);
