#pragma once

namespace engine {

// Where the mixer's sound goes. A device backend pulls samples from the mixer on its own
// thread; the null backend has no device and moves the voices on with the frame's real time.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // True when the sound reaches a real (or emulated) device.
    virtual bool isDevice() const = 0;
    // Called once a frame, at its start, with the real seconds the frame took.
    virtual void Update(double realSeconds) = 0;
};

}  // namespace engine
