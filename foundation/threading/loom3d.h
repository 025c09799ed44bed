#pragma once
// The platform layer's facts about the process: which thread is the main one, the
// two data directories the services write to, and the queue object that runs
// actions posted to the main thread. Init runs once, on the main thread, first.
#include <optional>
#include <string>
#include <thread>

#include "engine/core/ref.h"
#include "engine/runtime/date_time.h"
#include "foundation/threading/connectivity_info.h"

class MainThreadComputationQueue;

class Loom3D {
 public:
  // The first call records the persistent data path, the calling thread as the main
  // thread and the application data path, then attaches the queue; later calls do nothing.
  static void Init();
  // Creates the kept-alive "MainThreadComputationQueue" object when there is none and
  // the application is playing.
  static void AttachMainThreadComputationQueue();

  class Threads {
   public:
    static std::optional<std::thread::id> MainThread();
    static bool OnMainThread();
  };

  class Paths {
   public:
    static std::string PersistentDataPath();   // empty before Init
    static std::string ApplicationDataPath();  // the application's data folder + "/files"
  };

  class Connectivity {
   public:
    static ConnectivityInfo Status();
    static void SetStatus(const ConnectivityInfo& status);
  };

  // Forgets everything Init recorded (tests only: each test starts a fresh process state).
  static void ResetForTests();
};

class ThreadExtensions {
 public:
  // Whether `thread` is the recorded main thread (false for every thread before Init).
  static bool IsMainThread(std::thread::id thread);
};
