#pragma once
// Setting up the ad service, each time the title screen opens.
//
// The game talks to ads only through AdService (engine/platform.h). On a phone
// build the platform layer supplies one implementation per system, wrapping
// that system's mobile ad SDK: on Android a JNI bridge to the SDK's Java API,
// on iOS an Objective-C++ bridge to its framework, each handed to
// Platform::ads in place of the desktop's do-nothing service. The SDK calls
// back on its own threads; such a bridge queues each callback as an AdNotice
// and passes it to World::post_ad from the game thread between frames, so
// notifications arrive as Ad events and never in the middle of a handler.
#include "engine/platform.h"

// True on the systems that show ads.
constexpr bool has_ad_units(Os os) { return os == Os::Android || os == Os::Ios; }

// Test devices on every system; then, on Android and iOS only, the
// interstitial, the banner (size option 6) and the rewarded video, in that order.
void set_up_ads(AdService& ads, Os os);
