/*
 * Gives tests a component that writes each callback it receives to a journal as "label.Callback",
 * and an empty one to run routines on. The journal is held by shared pointer, so several recorders
 * and their copies can append to one list, which then shows the order across objects.
 */
#pragma once
// Shared test components: one that records its callbacks into a journal.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class Recorder : public Copyable<Recorder> {
 public:
  Recorder(std::shared_ptr<Journal> journal, std::string label)
      : journal_(std::move(journal)), label_(std::move(label)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    // Thrown after the entry is written, so a failing Update still shows in the journal.
    if (throwInUpdate) throw std::runtime_error("update failed");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  bool recordFrames = true;
  bool throwInUpdate = false;

 private:
  void Note(const std::string& what) {
    // Filters the three per-frame callbacks only; Start and the others are recorded either way.
    if (!recordFrames && (what == "Update" || what == "LateUpdate" || what == "FixedUpdate")) return;
    journal_->push_back(label_ + "." + what);
  }
  std::shared_ptr<Journal> journal_;
  std::string label_;
};

// A component with no behaviour of its own, to host routines.
class Host : public Copyable<Host> {};

}  // namespace engine::testing
