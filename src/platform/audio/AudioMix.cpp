/*
 * Mixes the playing voices into one stereo block. Start claims a free channel and sets its
 * position and step; Mix clears a float sum, has Add lay each playing channel over it, then clamps
 * and rounds the total to 16 bits. Add gets its samples through FrameAt and clears `playing` once
 * a one-shot's position passes its last frame. Such a channel keeps its clip and stream until the
 * next Start or StopAll.
 */
#include "platform/audio/AudioMix.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace {

constexpr int fractionBits = 32;
constexpr uint64_t one = uint64_t{1} << fractionBits;

}  // namespace

// Start divides by the frequency, so it is at least 1; a channel count of zero or less leaves no
// channels, and Start then returns false.
AudioMix::AudioMix(int outputFrequency, int channelCount)
    : _outputFrequency(std::max(1, outputFrequency)), _channels(static_cast<size_t>(std::max(0, channelCount))) {}

bool AudioMix::Start(AudioVoice voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                     std::unique_ptr<AudioStream> stream) {
    if (!clip) return false;
    // Ended one-shots let go of their clips here, not on the device's thread.
    for (Channel& channel : _channels)
        if (!channel.playing) channel = {};
    auto free = std::find_if(_channels.begin(), _channels.end(), [](const Channel& c) { return !c.playing; });
    if (free == _channels.end()) return false;
    Channel& channel = *free;
    channel.voice = voice;
    channel.playing = true;
    channel.clip = clip;
    if (stream) {
        // Sized here for the most that FrameAt asks of a stream, so mixing need not resize it.
        channel.block.resize(streamBlockFrames * static_cast<size_t>(clip->channels()));
        channel.stream = std::move(stream);
    } else {
        const std::vector<int16_t>& samples = clip->data();
        // With null samples and no stream, Add mixes nothing but still moves the position, so the
        // voice lasts its normal time.
        channel.samples = samples.empty() ? nullptr : samples.data();
    }
    channel.frames = static_cast<uint64_t>(std::max(0, clip->samples()));
    channel.channels = clip->channels();
    channel.loop = loop;
    channel.volume = std::clamp(volume, 0.0f, 1.0f);
    channel.position = 0;
    // Clip frames to advance per output frame: a 22050 Hz clip on a 44100 Hz output gets 0.5,
    // stored as 2^31.
    channel.step = (static_cast<uint64_t>(clip->frequency()) << fractionBits) /
                   static_cast<uint64_t>(_outputFrequency);
    return true;
}

AudioMix::Channel* AudioMix::Find(AudioVoice voice) {
    if (voice == 0) return nullptr;
    for (Channel& channel : _channels)
        if (channel.voice == voice && channel.playing) return &channel;
    return nullptr;
}

const AudioMix::Channel* AudioMix::Find(AudioVoice voice) const {
    return const_cast<AudioMix*>(this)->Find(voice);
}

void AudioMix::Stop(AudioVoice voice) {
    // Assigning a fresh Channel frees the slot and lets go of its clip and stream together.
    if (Channel* channel = Find(voice)) *channel = {};
}

void AudioMix::SetVolume(AudioVoice voice, float volume) {
    if (Channel* channel = Find(voice)) channel->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioMix::IsPlaying(AudioVoice voice) const {
    return Find(voice) != nullptr;
}

void AudioMix::StopAll() {
    for (Channel& channel : _channels) channel = {};
}

const int16_t* AudioMix::FrameAt(Channel& channel, uint64_t index) {
    const auto channels = static_cast<uint64_t>(channel.channels);
    if (!channel.stream) return channel.samples + index * channels;
    // A frame outside the block makes the block start again at that frame, overwriting what
    // earlier pointers into it refer to.
    if (index < channel.blockStart || index >= channel.blockStart + channel.blockFrames) {
        channel.blockStart = index;
        channel.blockFrames = channel.stream->Read(index, streamBlockFrames, channel.block.data());
        if (channel.blockFrames == 0) {
            // Bytes the file has lost play as a block of silence, not a read at every frame.
            std::fill(channel.block.begin(), channel.block.end(), int16_t{0});
            channel.blockFrames = streamBlockFrames;
        }
    }
    return channel.block.data() + (index - channel.blockStart) * channels;
}

void AudioMix::Add(Channel& channel, float* out, int frames) {
    if (channel.frames == 0) {
        // A loop of nothing plays on, silently; a one-shot of nothing is over.
        channel.playing = channel.loop;
        return;
    }
    for (int f = 0; f < frames; ++f) {
        uint64_t index = channel.position >> fractionBits;
        if (index >= channel.frames) {
            // Only a loop gets here. Whole passes are taken off and the fraction is kept: in a
            // clip of 100 frames, position 250.5 becomes 50.5.
            channel.position -= (index / channel.frames) * channel.frames * one;
            index = channel.position >> fractionBits;
        }
        if (channel.samples != nullptr || channel.stream) {
            // Linear between this frame and the next: the first again in a loop, this one held at the end.
            uint64_t next = index + 1;
            if (next >= channel.frames) next = channel.loop ? 0 : index;
            // The low 32 bits are the way to the next frame: position 10.25 gives three quarters
            // of frame 10 and one quarter of frame 11.
            const float t = static_cast<float>(channel.position & (one - 1)) / static_cast<float>(one);
            // A mono clip has `right` at 0, so its one sample goes to both sides.
            const int right = std::min(1, channel.channels - 1);
            const int16_t* at = FrameAt(channel, index);
            // Copied before the second FrameAt, which may refill the streamed block that `at`
            // points into.
            const float a[2] = {static_cast<float>(at[0]), static_cast<float>(at[right])};
            const int16_t* after = FrameAt(channel, next);
            const float b[2] = {static_cast<float>(after[0]), static_cast<float>(after[right])};
            for (int side = 0; side < 2; ++side)
                out[f * 2 + side] += (a[side] + (b[side] - a[side]) * t) * channel.volume;
        }
        channel.position += channel.step;
        if (!channel.loop && (channel.position >> fractionBits) >= channel.frames) {
            channel.playing = false;
            return;
        }
    }
}

void AudioMix::Mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    // Grows once to the device's block and stays.
    if (_sum.size() < static_cast<size_t>(frames) * 2) _sum.resize(static_cast<size_t>(frames) * 2);
    std::fill_n(_sum.begin(), static_cast<size_t>(frames) * 2, 0.0f);
    for (Channel& channel : _channels)
        if (channel.playing) Add(channel, _sum.data(), frames);
    // Clamping waits until all voices are summed, so loud voices of opposite sign can still
    // cancel; 30000 + 10000 ends as 32767.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(_sum[static_cast<size_t>(i)], -32768.0f, 32767.0f)));
}
