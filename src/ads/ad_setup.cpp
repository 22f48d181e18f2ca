/*
 * Feeds the ad service from the settings constants, stopping after the test devices where
 * has_ad_units is false.
 */
#include "ads/ad_setup.h"

#include "core/settings.h"

void set_up_ads(AdService& ads, Os os) {
    ads.set_test_devices(settings::kTestDevices);
    if (!has_ad_units(os)) return;
    ads.setup_interstitial(settings::kInterstitialUnit);
    ads.setup_banner(settings::kBannerUnit, settings::kBannerSize);
    ads.setup_rewarded(settings::kRewardedUnit);
}
