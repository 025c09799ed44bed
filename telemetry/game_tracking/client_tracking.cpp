/*
 * Forwards the shell's tracking calls to the static analytics client, converting string maps to
 * its parameter type; events and user ids that come before the client is initialised are dropped,
 * not kept for later.
 */
#include "telemetry/game_tracking/client_tracking.h"

#include "telemetry/tracking/tracking.h"

using Zintu::Services::Tracking::ParameterMap;
using Zintu::Services::Tracking::Tracking;

void ClientTracking::Track(const std::string& callName, const std::map<std::string, std::string>& parameters) {
  if (!Tracking::IsInitialized()) return;
  Tracking::Track(callName, ParameterMap::FromStrings(parameters));
}

std::string ClientTracking::Id() const { return Tracking::Id(); }

void ClientTracking::SetVyxUserId(const std::string& userId) {
  if (!Tracking::IsInitialized() || Tracking::IsDisabled()) return;
  Tracking::SetVyxUserId(userId);
}
