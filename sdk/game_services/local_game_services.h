#pragma once
// The desktop's game-services platform: one local user who signs in as the device, and
// achievement records (completed, steps) kept in one JSON file written crash-safely. A
// damaged file is set aside once (renamed "<file>.damaged") and the records start empty.
// There is no native screen. Answers arrive on the frame loop, never inside the call.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/subscription.h"

namespace sdk {

struct GameServicesAchievement {
  std::string id;
  bool completed = false;
  int steps = 0;
};

struct GameServicesRecords {
  bool signedIn = false;
  std::vector<GameServicesAchievement> achievements;  // in the order first reported
};

// The record file's text; the game hands the platform its JSON layer.
class IGameServicesRecordCodec {
 public:
  virtual ~IGameServicesRecordCodec() = default;
  virtual std::string Write(const GameServicesRecords& records) const = 0;
  // None when the text is not a record file.
  virtual std::optional<GameServicesRecords> Read(const std::string& text) const = 0;
};

class LocalGameServices {
 public:
  static constexpr int CompletedSteps = 100;

  LocalGameServices(std::string recordFile, std::shared_ptr<const IGameServicesRecordCodec> codec,
                    std::string userName = "Player", std::string userId = "local");

  void Initialize();
  void SetDebugLog(bool enabled) { debugLog_ = enabled; }
  bool IsSignedIn() const { return records_.signedIn; }
  std::string UserName() const { return userName_; }
  std::string UserId() const { return userId_; }
  void SignIn(std::function<void(bool)> onAnswer);
  void SignOut();
  void LoadAchievements(std::function<void(std::vector<GameServicesAchievement>)> onAnswer);
  // Progress 100 or more completes it.
  void ReportProgress(const std::string& id, double progress, std::function<void(bool)> onAnswer);
  // Steps add up; 100 steps complete it.
  void IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> onAnswer);
  bool HasNativeScreen() const { return false; }

  const GameServicesRecords& records() const { return records_; }
  void Poll();

 private:
  GameServicesAchievement& Record(const std::string& id);
  bool Store();
  void Load();
  void Later(std::function<void()> answer) { later_.push_back(std::move(answer)); }

  std::string file_;
  std::shared_ptr<const IGameServicesRecordCodec> codec_;
  std::string userName_, userId_;
  bool debugLog_ = false;
  GameServicesRecords records_;
  std::deque<std::function<void()>> later_;
  engine::Subscription frameHook_;
};

}  // namespace sdk
