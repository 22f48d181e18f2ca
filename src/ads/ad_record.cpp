/*
 * Turns an ad notice into the text and numbers an AdRecord keeps. The kind's text is looked up
 * first, and a null there ends the call before any field changes. Otherwise text and error are
 * overwritten each time, while the reward fields keep their last values until another rewarded
 * video completes.
 */
#include "ads/ad_record.h"

namespace {
const char* description(AdKind k) {
    switch (k) {
        case AdKind::InterstitialDisplayed: return "Did Display Interstitial";
        case AdKind::InterstitialCached: return "Did Cache Interstitial";
        case AdKind::InterstitialFailed: return "Did Fail To Load Interstitial";
        case AdKind::InterstitialDismissed: return "Did Dismiss Interstitial";
        case AdKind::InterstitialClosed: return "Did Close Interstitial";
        case AdKind::InterstitialClicked: return "Did Click Interstitial";
        case AdKind::VideoDisplayed: return "Did Display Video";
        case AdKind::VideoCached: return "Did Cache Video";
        case AdKind::VideoFailed: return "Did Fail To Load Video";
        case AdKind::VideoEnded: return "Did End Video";
        case AdKind::VideoClicked: return "Did Click Video";
        case AdKind::BannerDisplayed: return "Did Display Banner";
        case AdKind::BannerCached: return "Did Cache Banner";
        case AdKind::BannerFailed: return "Did Fail To Load Banner";
        case AdKind::BannerDismissed: return "Did Dismiss Banner";
        case AdKind::BannerClicked: return "Did Click Banner";
        case AdKind::BannerRemoved: return "Did Remove Banner";
        case AdKind::RewardedCompleted: return "Did Complete Rewarded Video";
        case AdKind::Other: return nullptr;
    }
    // A value that no case names is ignored by note just as Other is.
    return nullptr;
}

bool is_failure(AdKind k) {
    return k == AdKind::InterstitialFailed || k == AdKind::VideoFailed || k == AdKind::BannerFailed;
}
}  // namespace

bool AdRecord::note(const AdNotice& n) {
    const char* d = description(n.kind);
    if (!d) return false;
    result = d;
    // A known kind that is no failure puts error back to -1, so an old code does not outlast the
    // next notice: VideoFailed with code 3 stores 3, then VideoCached stores -1.
    error = is_failure(n.kind) ? n.code : -1;
    if (n.kind == AdKind::RewardedCompleted) {
        rewarded = n.rewarded;
        reward = n.amount;
        rewardCurrency = n.currency;
    }
    return n.kind == AdKind::InterstitialClicked;
}
