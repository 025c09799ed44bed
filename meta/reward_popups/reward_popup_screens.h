#pragma once
// Registers the four reward popup scenes: "RewardPopup", "AdOfferRewardPopup",
// "SalesRewardPopup" and "JackpotRewardPopup".
void RegisterRewardPopupScreens();
