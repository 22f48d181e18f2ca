#pragma once
// The platform a game plays on when its every service call is to be recorded
// for the driver's `log` and `texts`: a whole real platform wrapped, each
// call reaching the record first, then the real service. A headless run and
// the tests wrap a platform of no services but the store.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/world.h"
#include "platform/headless/recorder.h"

class RecordingPlatform {
public:
    // Every service of `real` recorded; its ads only on a phone's system,
    // since on the desktop there is no ad service to record. A phone's
    // system without an ad service of its own gets one that takes every
    // request.
    explicit RecordingPlatform(const Platform& real);
    // Headless: nothing but the store.
    explicit RecordingPlatform(Store& store, Os os = Os::Desktop);
    RecordingPlatform(const RecordingPlatform&) = delete;
    RecordingPlatform& operator=(const RecordingPlatform&) = delete;

    // Records each screen change of the world as the driver's screen line;
    // then tells `also`, if given, of the screen shown.
    void record_screens(World& world, std::function<void(const std::string& to)> also = {});

    Recorder recorder;

private:
    // The recording services, each over the real one it hands calls on to.
    std::vector<std::shared_ptr<void>> services_;
    template <class Recorded, class Service>
    Service& wrap(Service& real) {
        auto s = std::make_shared<Recorded>(recorder, real);
        services_.push_back(s);
        return *s;
    }

public:
    RecordingRenderer texts;  // what the last frame drew as text
    Platform platform;
};
