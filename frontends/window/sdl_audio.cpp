// Opening the audio device and the pull callback. The stream keeps its own time, one
// sample after another, and is set back on the wall clock when it drifts too far.
#include "frontends/window/sdl_audio.h"

#include <algorithm>
#include <cmath>

#include "frontends/window/wall_clock.h"

#ifdef COURSE_HAVE_ALSA
#include <alsa/error.h>
#endif

namespace window {
namespace {

constexpr int kWantedSampleRate = 44100;
// About 12 ms a callback at 44.1 kHz: short enough that a tone starts when the screen
// shows its cause.
constexpr Uint16 kCallbackSamples = 512;
constexpr double kLongestDrift = 100'000;
// Silence this long closes the device; the course plays its tones in short bursts.
constexpr pc::Microseconds kSilenceBeforeClosing = 2'000'000;

#ifdef COURSE_HAVE_ALSA
// ALSA prints a line to the terminal for every step of looking for a sound card that is
// not there; SDL's error says what matters.
void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open(std::string& whyNot) {
#ifdef COURSE_HAVE_ALSA
    snd_lib_error_set_handler(quietAlsaError);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioOutput> output(new AudioOutput);
    if (!output->openDevice()) {
        whyNot = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return output;
}

bool AudioOutput::openDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kCallbackSamples;
    wanted.callback = &AudioOutput::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0)
        return false;
    sampleRate_ = obtained.freq;
    streamStarted_ = false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

AudioOutput::~AudioOutput() {
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::add(const std::vector<pc::WallClockTone>& tones) {
    if (tones.empty())
        return;
    // A device that cannot be opened again leaves the speaker silent.
    if (device_ == 0 && !openDevice())
        return;
    SDL_LockAudioDevice(device_);
    tones_.insert(tones_.end(), tones.begin(), tones.end());
    SDL_UnlockAudioDevice(device_);
    for (const pc::WallClockTone& tone : tones)
        soundingUntil_ = std::max(soundingUntil_, tone.end);
}

void AudioOutput::restWhenSilent(pc::Microseconds realNow) {
    if (device_ != 0 && realNow - soundingUntil_ > kSilenceBeforeClosing) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        tones_.clear();
    }
}

void SDLCALL AudioOutput::fill(void* self, Uint8* stream, int length) {
    static_cast<AudioOutput*>(self)->fill(
        std::span(reinterpret_cast<std::int16_t*>(stream), length / sizeof(std::int16_t)));
}

void AudioOutput::fill(std::span<std::int16_t> samples) {
    const double now = static_cast<double>(wallClockNow());
    if (!streamStarted_) {
        // A device opened for a tone that is already due plays it from its start, a
        // little late, rather than cut its beginning off.
        streamTime_ = now;
        if (!tones_.empty() && tones_.front().start < now &&
            now - tones_.front().start < kLongestDrift)
            streamTime_ = static_cast<double>(tones_.front().start);
        streamStarted_ = true;
    } else if (std::abs(streamTime_ - now) > kLongestDrift) {
        streamTime_ = now;
    }
    fillSquareWave(samples, streamTime_, sampleRate_, tones_);
    streamTime_ += static_cast<double>(samples.size()) * 1e6 / sampleRate_;
    std::erase_if(tones_,
                  [this](const pc::WallClockTone& tone) { return tone.end <= streamTime_; });
}

}  // namespace window
