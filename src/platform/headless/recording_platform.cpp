#include "platform/headless/recording_platform.h"

#include "driver/json.h"

namespace {
// A service that writes its line to the record, then hands the call on to
// the real one. The record comes first: a blocking box holds the game, and
// the event is stamped with the frame it was asked in either way.
template <class Service>
class Recorded : public Service {
public:
    Recorded(Recorder& r, Service& real) : r_(r), real_(real) {}

protected:
    JsonLine line(std::string_view kind) const {
        JsonLine j(kind);
        j.num("frame", r_.frame());
        return j;
    }
    Recorder& r_;
    Service& real_;
};

class RecordedSound : public Recorded<Sound> {
public:
    using Recorded::Recorded;
    void play(std::string_view name, bool loop, int priority) override {
        r_.add(
            line("sound").str("op", "play").str("name", name).boolean("loop", loop).num("priority", priority).done());
        real_.play(name, loop, priority);
    }
    void stop(std::string_view name) override {  // every playing instance
        r_.add(line("sound").str("op", "stop").str("name", name).done());
        real_.stop(name);
    }
    void stop_all() override {
        r_.add(line("sound").str("op", "stop_all").done());
        real_.stop_all();
    }
};

class RecordedMessages : public Recorded<Messages> {
public:
    using Recorded::Recorded;
    void show(std::string_view text, bool blocking) override {
        r_.add(line("message").str("text", text).boolean("blocking", blocking).done());
        if (r_.on_told) r_.on_told(text);
        real_.show(text, blocking);
    }
};

class RecordedLinks : public Recorded<Links> {
public:
    using Recorded::Recorded;
    void open(std::string_view url) override {
        r_.add(line("link").str("url", url).done());
        real_.open(url);
    }
};

// A share becomes one line: the text, the picture's name, and the sprite
// frame the picture is.
class RecordedSharing : public Recorded<Sharing> {
public:
    using Recorded::Recorded;
    void share(std::string_view text, std::string_view name, const Sprite& sprite, int frame) override {
        r_.add(line("share")
                   .str("text", text)
                   .str("name", name)
                   .str("sprite", sprite.name)
                   .num("sprite_frame", frame)
                   .done());
        real_.share(text, name, sprite, frame);
    }
};

// A write is recorded once it is known whether it reached the file.
class RecordedStore : public Recorded<Store> {
public:
    using Recorded::Recorded;
    bool exists(std::string_view file) override { return real_.exists(file); }
    void create_empty(std::string_view file) override { real_.create_empty(file); }
    long long read(std::string_view f, std::string_view s, std::string_view k, long long d) override {
        return real_.read(f, s, k, d);
    }
    bool write(std::string_view file, std::string_view section, std::string_view key, long long value) override {
        return record(file, section, key, value, real_.write(file, section, key, value));
    }
    bool raise(std::string_view file, std::string_view section, std::string_view key, long long value) override {
        return record(file, section, key, value, real_.raise(file, section, key, value));
    }
    bool lost_writes() override { return real_.lost_writes(); }

private:
    bool record(std::string_view file, std::string_view section, std::string_view key, long long value, bool ok) {
        r_.add(line("store")
                   .str("file", file)
                   .str("section", section)
                   .str("key", key)
                   .num("value", value)
                   .boolean("ok", ok)
                   .done());
        return ok;
    }
};

class RecordedAds : public Recorded<AdService> {
public:
    using Recorded::Recorded;
    void set_test_devices(std::string_view ids) override {
        op("set_test_devices", "ids", ids);
        real_.set_test_devices(ids);
    }
    void setup_interstitial(std::string_view unit) override {
        op("setup_interstitial", "unit", unit);
        real_.setup_interstitial(unit);
    }
    void setup_banner(std::string_view unit, int size) override {
        r_.add(line("ad").str("op", "setup_banner").str("unit", unit).num("size", size).done());
        real_.setup_banner(unit, size);
    }
    void setup_rewarded(std::string_view unit) override {
        op("setup_rewarded", "unit", unit);
        real_.setup_rewarded(unit);
    }
    bool has_internet() override {
        op("has_internet");
        return real_.has_internet();
    }
    void show_banner() override {
        op("show_banner");
        real_.show_banner();
    }
    void remove_banner() override {
        op("remove_banner");
        real_.remove_banner();
    }
    void show_interstitial() override {
        op("show_interstitial");
        real_.show_interstitial();
    }

private:
    void op(std::string_view name, std::string_view key = {}, std::string_view value = {}) {
        JsonLine j = line("ad");
        j.str("op", name);
        if (!key.empty()) j.str(key, value);
        r_.add(j.done());
    }
};

// The ad service of a phone in a headless run: every request is taken, and
// there is always a connection, so that the advertising rules can be tested.
class TakingAds : public NoAds {
public:
    bool has_internet() override { return true; }
};

// A phone's ad service: the real one, or where there is none, one that takes
// every request.
AdService& phone_ads(AdService& real) { return &real == &none<NoAds>() ? none<TakingAds>() : real; }
}  // namespace

RecordingPlatform::RecordingPlatform(const Platform& real)
    : texts(real.renderer),
      platform{
          .renderer = texts,
          .sound = wrap<RecordedSound>(real.sound),
          .messages = wrap<RecordedMessages>(real.messages),
          .links = wrap<RecordedLinks>(real.links),
          .store = wrap<RecordedStore>(real.store),
          .ads = real.os == Os::Desktop ? real.ads : wrap<RecordedAds>(phone_ads(real.ads)),
          .os = real.os,
          .clock = &recorder,
          .sharing = wrap<RecordedSharing>(real.sharing),
      } {}

RecordingPlatform::RecordingPlatform(Store& store, Os os) : RecordingPlatform(Platform{.store = store, .os = os}) {}

void RecordingPlatform::record_screens(World& world, std::function<void(const std::string& to)> also) {
    world.on_screen_change = [this, also = std::move(also)](const std::string& from, const std::string& to) {
        recorder.add(JsonLine("screen")
                         .num("frame", static_cast<double>(recorder.frame()))
                         .str("from", from)
                         .str("to", to)
                         .done());
        if (also) also(to);
    };
}
