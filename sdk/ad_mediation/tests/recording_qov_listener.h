/*
 * Turns listener callbacks into single lines of text, a leading word followed by the arguments, so
 * tests can compare whole sequences as strings. The callbacks all go through Add, which stores
 * text and thread under one mutex and then wakes waiters. Readers take copies under the same
 * mutex, so a test may look while another thread is still reporting.
 */
#pragma once
// Test listener: records each report as text with the thread it came on, and lets a
// test wait for a number of reports.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/ad_mediation/i_qov_listener.h"

namespace Drumvale::testing {

class RecordingQovListener : public IQovListener {
 public:
  void OnLoaded(const std::string& p, AdType t, const std::string& provider) override {
    Add("loaded " + p + " " + std::string(NameOf(t)) + " " + provider);
  }
  void OnFailedToLoad(const std::string& p, AdType t, const std::string& e) override {
    Add("failedToLoad " + p + " " + std::string(NameOf(t)) + " " + e);
  }
  void OnFailedToShow(const std::string& p, AdType t, const std::string& e) override {
    Add("failedToShow " + p + " " + std::string(NameOf(t)) + " " + e);
  }
  void OnOpened(const std::string& p, AdType t) override { Add("opened " + p + " " + std::string(NameOf(t))); }
  void OnImpression(const std::string& p, AdType t) override { Add("impression " + p + " " + std::string(NameOf(t))); }
  void OnStateChanged(const std::string& p, AdType t, AdState s) override {
    Add("state " + p + " " + std::string(NameOf(t)) + " " + std::string(NameOf(s)));
  }
  void OnClosed(const std::string& p, AdType t) override { Add("closed " + p + " " + std::string(NameOf(t))); }
  // Carries no ad type; name and amount are joined as they come, for example "completed p gold
  // 12".
  void OnRewardedVideoCompleted(const std::string& p, const Reward& r) override {
    Add("completed " + p + " " + r.name + " " + r.amount);
  }
  void OnClicked(const std::string& p, AdType t) override { Add("clicked " + p + " " + std::string(NameOf(t))); }

  // Waits (up to two seconds) until `count` reports have come; answers them.
  std::vector<std::string> WaitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    // Running out of time is no error: the caller gets the shorter list and its comparison fails.
    // The condition is checked before sleeping, so reports that came earlier count too.
    changed_.wait_for(lock, std::chrono::seconds(2), [&] { return events_.size() >= count; });
    return events_;
  }
  std::vector<std::string> Events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  std::vector<std::thread::id> Threads() {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  void Add(std::string event) {
    {
      std::lock_guard lock(mutex_);
      events_.push_back(std::move(event));
      threads_.push_back(std::this_thread::get_id());
    }
    // Notified after the lock is released, so a woken waiter can take the mutex at once.
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
  // Runs parallel to events_: entry i is the thread that reported events_[i].
  std::vector<std::thread::id> threads_;
};

}  // namespace Drumvale::testing
