/*
 * Keeps one local player's sign-in state and achievement records in memory and writes them to a
 * file through the codec. Methods that change the records store them at once, while results for
 * callers are queued with Later and handed out by Poll. The constructor hooks Poll into the
 * current runtime; where there is none, the owner has to call Poll itself for answers to arrive.
 */
#include "sdk/game_services/local_game_services.h"

#include <algorithm>
#include <exception>

#include "engine/core/runtime.h"
#include "engine/platform/file_io.h"
#include "engine/runtime/log.h"

namespace sdk {

LocalGameServices::LocalGameServices(std::string recordFile, std::shared_ptr<const IGameServicesRecordCodec> codec,
                                     std::string userName, std::string userId)
    : file_(std::move(recordFile)), codec_(std::move(codec)), userName_(std::move(userName)),
      userId_(std::move(userId)) {
  Load();
  // The hook captures this, so it is valid only while the object stays alive at the same address.
  if (engine::Runtime* runtime = engine::Runtime::Current()) frameHook_ = runtime->AddPollingHook([this] { Poll(); });
}

void LocalGameServices::Load() {
  // A first run has no file and starts with empty records, without a warning.
  if (!codec_ || !engine::FileExists(file_)) return;
  std::optional<GameServicesRecords> read;
  try {
    read = codec_->Read(engine::ReadAllText(file_));
  } catch (const std::exception&) {
    read.reset();
  }
  if (read) {
    records_ = std::move(*read);
    return;
  }
  engine::Log::Warning("Game services: the record file is damaged; it is kept as " + file_ + ".damaged");
  try {
    engine::MoveFile(file_, file_ + ".damaged");
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("Game services: the damaged record file could not be moved: ") + error.what());
  }
}

// Turns a failed write into false, which callers pass on as their answer; the change in memory
// stays.
bool LocalGameServices::Store() {
  if (!codec_) return false;
  try {
    std::string folder = engine::FolderOf(file_);
    if (!folder.empty()) engine::CreateDirectory(folder);
    engine::ReplaceFileAtomically(file_, codec_->Write(records_));
    return true;
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("Game services: records not written: ") + error.what());
    return false;
  }
}

void LocalGameServices::Poll() {
  // At most as many answers run as were queued at the start, so one that queues another cannot
  // keep the loop going within a frame. The empty check covers an answer that calls Poll itself
  // and drains the queue.
  std::size_t n = later_.size();
  for (std::size_t i = 0; i < n && !later_.empty(); ++i) {
    auto answer = std::move(later_.front());
    // Removed before it runs, so a nested Poll cannot run the same answer twice.
    later_.pop_front();
    if (engine::Runtime* world = engine::Runtime::Current()) world->NoteChange();  // an answer may change anything
    answer();
  }
}

void LocalGameServices::Initialize() {
  if (debugLog_) engine::Log::Info("Game services: local platform for " + userName_);
}

void LocalGameServices::SignIn(std::function<void(bool)> onAnswer) {
  records_.signedIn = true;
  bool stored = Store();
  Later([onAnswer, stored] {
    if (onAnswer) onAnswer(stored);
  });
}

void LocalGameServices::SignOut() {
  records_.signedIn = false;
  Store();
}

void LocalGameServices::LoadAchievements(std::function<void(std::vector<GameServicesAchievement>)> onAnswer) {
  Later([this, onAnswer] {
    // The records are copied when the answer runs, so changes made since the request are included.
    if (onAnswer) onAnswer(records_.achievements);
  });
}

// Finds the record or adds an empty one. The reference points into the vector, and a later call
// that adds a record can invalidate it.
GameServicesAchievement& LocalGameServices::Record(const std::string& id) {
  auto found = std::find_if(records_.achievements.begin(), records_.achievements.end(),
                            [&](const GameServicesAchievement& a) { return a.id == id; });
  if (found != records_.achievements.end()) return *found;
  records_.achievements.push_back({id, false, 0});
  return records_.achievements.back();
}

void LocalGameServices::ReportProgress(const std::string& id, double progress, std::function<void(bool)> onAnswer) {
  bool ok = records_.signedIn && !id.empty();
  if (ok) {
    GameServicesAchievement& record = Record(id);
    if (progress >= CompletedSteps) {
      record.completed = true;
      // Keeps a higher count from earlier increments: 40 steps become 100, but 130 stay 130.
      record.steps = std::max(record.steps, CompletedSteps);
    }
    ok = Store();
  }
  Later([onAnswer, ok] {
    if (onAnswer) onAnswer(ok);
  });
}

void LocalGameServices::IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> onAnswer) {
  bool ok = records_.signedIn && !id.empty() && steps >= 0;
  if (ok) {
    GameServicesAchievement& record = Record(id);
    // The sum is made in 64 bits and capped at 1 << 30, so it cannot overflow an int. For example,
    // 60 steps plus 50 give 110, which completes the record below.
    record.steps = static_cast<int>(std::min<long long>(static_cast<long long>(record.steps) + steps, 1 << 30));
    if (record.steps >= CompletedSteps) record.completed = true;
    ok = Store();
  }
  Later([onAnswer, ok] {
    if (onAnswer) onAnswer(ok);
  });
}

}  // namespace sdk
