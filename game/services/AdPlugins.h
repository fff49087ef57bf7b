#pragma once
// The banner plug-ins the advertisement manager asks for by name. A host with real
// networks registers them before the game starts; every name still free gets the logging,
// strip-drawing stand-in, so the desktop shows where a banner would stand.
namespace adplugins {

inline constexpr const char* kNames[] = {"AdsAdmob", "AdsAdstir", "AdsAdlantisInterstitial", "AdsAdlantisIcon"};

void registerStandIns();

}  // namespace adplugins
