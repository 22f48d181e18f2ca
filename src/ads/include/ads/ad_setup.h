#pragma once
// Setting up the ad service, each time the title screen opens.
//
// The game talks to ads only through AdService (engine/platform.h). In a
// phone's browser the platform layer hands each call to the page (WebAds),
// whose ads answer with notifications that the window queues and passes to
// World::post_ad between frames, so they arrive as Ad events and never in
// the middle of a handler. A native phone build would do the same with its
// system's ad SDK (a JNI or Objective-C++ bridge whose callbacks, on the
// SDK's threads, are queued the same way).
#include "engine/platform.h"

// True on the systems that show ads.
constexpr bool has_ad_units(Os os) { return os == Os::Android || os == Os::Ios; }

// Test devices on every system; then, on Android and iOS only, the
// interstitial, the banner (size option 6) and the rewarded video, in that order.
void set_up_ads(AdService& ads, Os os);
