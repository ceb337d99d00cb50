// The speaker through SDL audio: the program hands over the tones it queued, and SDL's
// audio thread pulls them as a square wave. Without an audio device there is no sound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "frontends/window/square_wave.h"
#include "pc/timing.h"

namespace window {

class AudioOutput {
  public:
    // The default audio device, or nothing when none can be opened; then `whyNot` says
    // why, in SDL's words. The sound library's own complaints are kept off the terminal.
    static std::unique_ptr<AudioOutput> open(std::string& whyNot);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Tones to sound from now on, in order of start, after those already handed over.
    void add(const std::vector<pc::WallClockTone>& tones);
    // Closes the device after a while of silence: its thread would otherwise wake a
    // hundred times a second to play nothing. add opens it again.
    void restWhenSilent(pc::Microseconds realNow);

  private:
    AudioOutput() = default;
    bool openDevice();
    static void SDLCALL fill(void* self, Uint8* stream, int length);
    void fill(std::span<std::int16_t> samples);

    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 0;
    // When the last tone handed over ends.
    pc::Microseconds soundingUntil_ = 0;
    // Guarded by the device's lock: the audio thread reads them while the program adds.
    std::vector<pc::WallClockTone> tones_;
    double streamTime_ = 0;
    bool streamStarted_ = false;
};

}  // namespace window
