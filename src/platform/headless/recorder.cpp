/*
 * Turns each service call into one JSON line, stamped with the recorder's current frame and added
 * to the record that all the services share. Sounds, links, shares and ad requests end there,
 * while a message is also passed to the on_told listener. The store differs: it makes the call on
 * the inner store and reports that result.
 */
#include "platform/headless/recorder.h"

#include "driver/json.h"

void RecordingSound::play(std::string_view name, bool loop, int priority) {
    r_.add(JsonLine("sound").num("frame", r_.frame()).str("op", "play").str("name", name)
               .boolean("loop", loop).num("priority", priority).done());
}

void RecordingSound::stop(std::string_view name) {
    r_.add(JsonLine("sound").num("frame", r_.frame()).str("op", "stop").str("name", name).done());
}

void RecordingSound::stop_all() {
    r_.add(JsonLine("sound").num("frame", r_.frame()).str("op", "stop_all").done());
}

void RecordingMessages::show(std::string_view text, bool blocking) {
    r_.add(JsonLine("message").num("frame", r_.frame()).str("text", text).boolean("blocking", blocking).done());
    // The listener is optional, and calling an empty std::function would throw.
    if (r_.on_told) r_.on_told(text);
}

void RecordingLinks::open(std::string_view url) {
    r_.add(JsonLine("link").num("frame", r_.frame()).str("url", url).done());
}

void RecordingSharing::share(std::string_view text, std::string_view name, const Sprite& sprite, int frame) {
    r_.add(JsonLine("share").num("frame", r_.frame()).str("text", text).str("name", name).str("sprite", sprite.name)
               .num("sprite_frame", frame).done());
}

bool RecordingStore::write(std::string_view file, std::string_view section, std::string_view key,
                           long long value) {
    // The inner write is an argument, so it has finished before record() adds the line; a failed
    // write is recorded too, with ok false.
    return record(file, section, key, value, inner_.write(file, section, key, value));
}

bool RecordingStore::raise(std::string_view file, std::string_view section, std::string_view key,
                           long long value) {
    return record(file, section, key, value, inner_.raise(file, section, key, value));
}

// The line holds the value asked for, not what the file ends up with, and does not tell a raise
// from a write.
bool RecordingStore::record(std::string_view file, std::string_view section, std::string_view key, long long value,
                            bool ok) {
    r_.add(JsonLine("store").num("frame", r_.frame()).str("file", file).str("section", section)
               .str("key", key).num("value", value).boolean("ok", ok).done());
    return ok;
}

// An empty key leaves the extra field out, so show_banner yields just frame and op; an empty value
// under a key is still written.
void RecordingAds::op(std::string_view name, std::string_view key, std::string_view value) {
    JsonLine j("ad");
    j.num("frame", r_.frame()).str("op", name);
    if (!key.empty()) j.str(key, value);
    r_.add(j.done());
}

void RecordingAds::set_test_devices(std::string_view ids) { op("set_test_devices", "ids", ids); }
void RecordingAds::setup_interstitial(std::string_view unit) { op("setup_interstitial", "unit", unit); }
// Builds its own line because op() takes a single text field, and this needs a number as well.
void RecordingAds::setup_banner(std::string_view unit, int size) {
    r_.add(JsonLine("ad").num("frame", r_.frame()).str("op", "setup_banner").str("unit", unit)
               .num("size", size).done());
}
void RecordingAds::setup_rewarded(std::string_view unit) { op("setup_rewarded", "unit", unit); }
// The answer is fixed and no network is asked, but the question still leaves a line.
bool RecordingAds::has_internet() {
    op("has_internet");
    return true;
}
void RecordingAds::show_banner() { op("show_banner"); }
void RecordingAds::remove_banner() { op("remove_banner"); }
void RecordingAds::show_interstitial() { op("show_interstitial"); }
