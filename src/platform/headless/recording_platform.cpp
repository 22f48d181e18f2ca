#include "platform/headless/recording_platform.h"

#include "driver/json.h"

std::unique_ptr<AdService> RecordingPlatform::make_ads(Os os, AdService* real) {
    if (os == Os::Desktop) return std::make_unique<NoAds>();
    if (real) return std::make_unique<BothAds>(recorder, *real);
    return std::make_unique<RecordingAds>(recorder);
}

RecordingPlatform::RecordingPlatform(Store& store, Os os, RealServices real)
    : renderer_(texts, real.renderer),
      sound_(rec_sound_, real.sound),
      messages_(rec_messages_, real.messages),
      links_(rec_links_, real.links),
      sharing_(rec_sharing_, real.sharing),
      store_(store, recorder),
      ads_(make_ads(os, real.ads)),
      platform{renderer_, sound_, messages_, links_, store_, *ads_, os, &recorder, sharing_} {}

void RecordingPlatform::record_screens(World& world, std::function<void(const std::string& to)> also) {
    world.on_screen_change = [this, also = std::move(also)](const std::string& from, const std::string& to) {
        recorder.add(JsonLine("screen").num("frame", static_cast<double>(recorder.frame())).str("from", from)
                         .str("to", to).done());
        if (also) also(to);
    };
}

void RecordingPlatform::BothRenderer::begin_frame(double v) {
    a_.begin_frame(v);
    if (b_) b_->begin_frame(v);
}
void RecordingPlatform::BothRenderer::sprite(const Sprite& s, int f, double x, double y, double xs, double ys) {
    a_.sprite(s, f, x, y, xs, ys);
    if (b_) b_->sprite(s, f, x, y, xs, ys);
}
void RecordingPlatform::BothRenderer::text(std::string_view t, double x, double y, const DrawState& s) {
    a_.text(t, x, y, s);
    if (b_) b_->text(t, x, y, s);
}
void RecordingPlatform::BothRenderer::label(std::string_view t, double x, double y, int size, std::uint32_t c) {
    a_.label(t, x, y, size, c);
    if (b_) b_->label(t, x, y, size, c);
}
void RecordingPlatform::BothRenderer::end_frame() {
    a_.end_frame();
    if (b_) b_->end_frame();
}

void RecordingPlatform::BothSound::play(std::string_view n, bool loop, int p) {
    a_.play(n, loop, p);
    if (b_) b_->play(n, loop, p);
}
void RecordingPlatform::BothSound::stop(std::string_view n) {
    a_.stop(n);
    if (b_) b_->stop(n);
}
void RecordingPlatform::BothSound::stop_all() {
    a_.stop_all();
    if (b_) b_->stop_all();
}

void RecordingPlatform::BothMessages::show(std::string_view t, bool blocking) {
    a_.show(t, blocking);
    if (b_) b_->show(t, blocking);
}

void RecordingPlatform::BothLinks::open(std::string_view url) {
    a_.open(url);
    if (b_) b_->open(url);
}

void RecordingPlatform::BothSharing::share(std::string_view t, std::string_view n, const Sprite& s, int f) {
    a_.share(t, n, s, f);
    if (b_) b_->share(t, n, s, f);
}

void RecordingPlatform::BothAds::set_test_devices(std::string_view ids) {
    a_.set_test_devices(ids);
    b_.set_test_devices(ids);
}
void RecordingPlatform::BothAds::setup_interstitial(std::string_view unit) {
    a_.setup_interstitial(unit);
    b_.setup_interstitial(unit);
}
void RecordingPlatform::BothAds::setup_banner(std::string_view unit, int size) {
    a_.setup_banner(unit, size);
    b_.setup_banner(unit, size);
}
void RecordingPlatform::BothAds::setup_rewarded(std::string_view unit) {
    a_.setup_rewarded(unit);
    b_.setup_rewarded(unit);
}
bool RecordingPlatform::BothAds::has_internet() {
    a_.has_internet();
    return b_.has_internet();
}
void RecordingPlatform::BothAds::show_banner() {
    a_.show_banner();
    b_.show_banner();
}
void RecordingPlatform::BothAds::remove_banner() {
    a_.remove_banner();
    b_.remove_banner();
}
void RecordingPlatform::BothAds::show_interstitial() {
    a_.show_interstitial();
    b_.show_interstitial();
}
