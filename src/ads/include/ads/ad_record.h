#pragma once
// The record an entity keeps of the ad service's notifications.
#include <string>

#include "engine/platform.h"

struct AdRecord {
    std::string result;
    long long error = -1;
    long long location = 0;
    long long reward = 0;
    std::string rewardCurrency;
    long long rewarded = 0;

    // Writes a notification into the record; kinds the game does not know
    // leave it as it was. Returns true for an interstitial click, the one
    // notification that changes play.
    bool note(const AdNotice& n);
};
