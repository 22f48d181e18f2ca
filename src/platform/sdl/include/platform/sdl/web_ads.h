#pragma once
// The ad service of a game in a phone's browser: each operation is handed to
// the page, which shows the banner and the interstitial (its own house ads,
// or an ad network's) and posts their notices back (web.h).
#include <string>
#include <string_view>

#include "engine/platform.h"
#include "platform/sdl/web.h"

class WebAds : public AdService {
public:
    // `promotion`: the sister app's link, which the house ads promote.
    explicit WebAds(std::string_view promotion) { web_ad("promotion", promotion); }
    void set_test_devices(std::string_view ids) override { web_ad("set_test_devices", ids); }
    void setup_interstitial(std::string_view unit) override { web_ad("setup_interstitial", unit); }
    void setup_banner(std::string_view unit, int size) override {
        web_ad("setup_banner", std::string(unit) + " " + std::to_string(size));
    }
    void setup_rewarded(std::string_view unit) override { web_ad("setup_rewarded", unit); }
    bool has_internet() override { return web_ad("has_internet") != 0; }
    void show_banner() override { web_ad("show_banner"); }
    void remove_banner() override { web_ad("remove_banner"); }
    void show_interstitial() override { web_ad("show_interstitial"); }
};
