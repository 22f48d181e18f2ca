#pragma once
// Fixed values of the build: the store links and the ad units. Kept here, in
// one place, so that a release build changes them without touching handlers.
#include <string_view>

namespace settings {
inline constexpr std::string_view kRateLink = "https://play.google.com/store/apps/details?id=com.terka.tebakgambar";
inline constexpr std::string_view kPromoLink = "https://play.google.com/store/apps/details?id=com.terka.tekateki";

inline constexpr std::string_view kInterstitialUnit = "ca-app-pub-0000000000000000/1000000001";
inline constexpr std::string_view kBannerUnit = "ca-app-pub-0000000000000000/1000000002";
inline constexpr std::string_view kRewardedUnit = "ca-app-pub-0000000000000000/1000000003";
inline constexpr std::string_view kTestDevices = "TESTDEVICE0001,TESTDEVICE0002,TESTDEVICE0003";
inline constexpr int kBannerSize = 6;
}  // namespace settings
