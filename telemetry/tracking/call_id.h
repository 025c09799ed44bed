/*
 * Holds the names of calls and the keys of their parameters as compile-time strings, split into
 * one struct for each kind. BaseParameters writes the same keys as its own literals, so a changed
 * key must be changed there as well.
 */
#pragma once
// The library's call names and parameter keys.
namespace Zintu::Services::Tracking {

// These are plain character pointers: compare them by text, since == compares addresses.
struct CallId {
  static constexpr const char* APP_INSTALL = "apa";
  static constexpr const char* SESSION_START = "pgr";
  static constexpr const char* SESSION_END = "send";
  static constexpr const char* ROUND_START = "sor";
  static constexpr const char* ROUND_END = "eor";
  static constexpr const char* EVENT = "event";
  static constexpr const char* FUNNEL_STEP = "funnel";
  static constexpr const char* DERIVED_ATTRIBUTION = "macd";
  static constexpr const char* SDK_USAGE = "sdkuse";
  static constexpr const char* AWAKE = "awake";
};

// The keys differ from one another, and a new one must too, or two facts would share one name in
// an event.
struct ParameterId {
  // Filled from Tracking::Id(), while IDFV carries the device's native identifier.
  static constexpr const char* DEVICE_ID = "mid";
  static constexpr const char* DEVICE_TYPE = "device";
  static constexpr const char* OS_VERSION = "osversion";
  static constexpr const char* LANGUAGE = "language";
  // Sent as the integer value of the reachability state.
  static constexpr const char* NETWORK_STATUS = "ns";
  static constexpr const char* APPLE_ADVERTISING_ID = "adid";
  // Present even without an id, then with a null value.
  static constexpr const char* GOOGLE_ADVERTISING_ID = "gadid";
  static constexpr const char* IDFV = "idfv";
  static constexpr const char* BUNDLE_VERSION = "version";
  static constexpr const char* BUILD_VERSION = "bvn";
  static constexpr const char* PLAY_TIME = "pt";
  static constexpr const char* SESSION_COUNT = "sc";
  static constexpr const char* SESSION_ID = "sid";
  static constexpr const char* ROUND_ID = "round_id";
  static constexpr const char* ROUND_LEVEL = "rlvl";
  static constexpr const char* ROUND_LEVEL_NAME = "rlvln";
  static constexpr const char* ROUND_TRY_COUNT = "rlvl_rounds";
  static constexpr const char* PLAYED_ROUNDS_IN_TOTAL = "t_rounds";
  static constexpr const char* LOST_ROUNDS_IN_TOTAL = "t_fails";
  static constexpr const char* WON_ROUNDS_IN_TOTAL = "tw_rounds";
  static constexpr const char* ROUND_SCORE = "score";
  static constexpr const char* ROUND_DURATION = "duration";
  static constexpr const char* ROUND_OUTCOME = "outcome";
  // Left out of the event while no Facebook user id is set.
  static constexpr const char* FACEBOOK_ID = "s";
  static constexpr const char* VYX_USER_ID = "vyxuserid";
  static constexpr const char* ANDROID_ID = "android_id";
  // BaseParameters adds the current time only if the event has no value under this key yet.
  static constexpr const char* CREATION_TIME_STAMP = "tscreated";
  static constexpr const char* TYPE = "type";
  static constexpr const char* ABTEST_GROUP = "ab";
  static constexpr const char* GAME_USER_ID = "guid";
  static constexpr const char* JAILBROKEN = "jb";
  static constexpr const char* CONFIG_VERSION = "cvn";
  // An integer, left out while the environment is NotSet.
  static constexpr const char* ENVIRONMENT = "env";
  // Counted in whole seconds.
  static constexpr const char* TIME_SINCE_INSTALL = "age";
  static constexpr const char* HARD_CURRENCY_TOTAL = "hac";
  static constexpr const char* SDK_NAME = "sn";
  static constexpr const char* SDK_VERSION = "svn";
  static constexpr const char* BUNDLE_ID = "bid";
  static constexpr const char* INSTALL_REFERRER = "ref";
  static constexpr const char* STEP_DESCRIPTION = "step_description";
  static constexpr const char* STEP_NUMBER = "step_number";
  static constexpr const char* AMOUNT_BEFORE_BUYING = "abb";
  static constexpr const char* AMOUNT_BOUGHT = "amb";
  static constexpr const char* AMOUNT_SPENT = "ams";
  static constexpr const char* ITEM_PURCHASED = "item";
};

}  // namespace Zintu::Services::Tracking
