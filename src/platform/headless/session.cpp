#include "platform/headless/session.h"

#include "driver/json.h"

namespace {
std::unique_ptr<AdService> make_ads(Os os, Recorder& r) {
    if (os == Os::Desktop) return std::make_unique<NoAds>();
    return std::make_unique<RecordingAds>(r);
}
}  // namespace

HeadlessSession::HeadlessSession(const Content& content, const std::filesystem::path& data_dir, Os os)
    : files(data_dir),
      ads(make_ads(os, recorder)),
      platform{renderer, sound, messages, links, store, *ads, os, &recorder},
      game(platform, content) {
    game.world.on_screen_change = [this](const std::string& from, const std::string& to) {
        recorder.add(JsonLine("screen").num("frame", static_cast<double>(recorder.frame())).str("from", from)
                         .str("to", to).done());
    };
}
