/*
 * Keeps process-wide data that any thread may ask for: the main thread's id, two data paths and
 * the last connectivity status. Init fills in the thread and paths once, then attaches the
 * computation queue; the getters return copies made under one mutex.
 */
#include "foundation/threading/loom3d.h"

#include <exception>
#include <mutex>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folders.h"
#include "engine/runtime/log.h"
#include "foundation/threading/main_thread_computation_queue.h"

namespace {
struct State {
  std::mutex lock;
  bool initialized = false;
  // Optional, so that "not recorded yet" differs from every real thread id.
  std::optional<std::thread::id> mainThread;
  std::string persistentDataPath;
  std::string applicationDataPath;
  ConnectivityInfo connectivity;
  engine::Ref<MainThreadComputationQueue> dispatcher;
};
State& TheState() {
  // Built on first use, so a caller that runs during static initialization still finds it
  // constructed.
  static State state;
  return state;
}
}  // namespace

void Loom3D::Init() {
  auto& state = TheState();
  {
    std::lock_guard guard(state.lock);
    // Test and set share one locked section, so only one caller gets past. Later calls return
    // before the attach step too; a queue skipped at that time needs a direct
    // AttachMainThreadComputationQueue call.
    if (state.initialized) return;
    state.initialized = true;
    state.persistentDataPath = engine::DataFolders::PersistentDataPath();
    // Whichever thread calls Init first counts as the main thread from here on.
    state.mainThread = std::this_thread::get_id();
  }
  // The platform query may fail; the path then stays empty and the queue still comes.
  std::string applicationData;
  try {
    // Queried with the mutex released: it is not recursive, and this way neither the query nor the
    // logging holds up readers.
    applicationData = engine::DataFolders::ApplicationDataPath();
  } catch (...) {
    engine::Log::Exception(std::current_exception());
  }
  {
    std::lock_guard guard(state.lock);
    state.applicationDataPath = std::move(applicationData);
  }
  AttachMainThreadComputationQueue();
}

void Loom3D::AttachMainThreadComputationQueue() {
  auto& state = TheState();
  // Does nothing outside play mode or once a queue is attached, so it can be called repeatedly.
  if (state.dispatcher || !engine::Application::isPlaying()) return;
  auto host = engine::GameObject::Create("MainThreadComputationQueue");
  state.dispatcher = host->AddComponent<MainThreadComputationQueue>();
  engine::Object::DontDestroyOnLoad(host.Get());
}

std::optional<std::thread::id> Loom3D::Threads::MainThread() {
  auto& state = TheState();
  std::lock_guard guard(state.lock);
  return state.mainThread;
}

bool Loom3D::Threads::OnMainThread() { return ThreadExtensions::IsMainThread(std::this_thread::get_id()); }

std::string Loom3D::Paths::PersistentDataPath() {
  auto& state = TheState();
  std::lock_guard guard(state.lock);
  return state.persistentDataPath;
}

std::string Loom3D::Paths::ApplicationDataPath() {
  auto& state = TheState();
  std::lock_guard guard(state.lock);
  return state.applicationDataPath;
}

ConnectivityInfo Loom3D::Connectivity::Status() {
  auto& state = TheState();
  std::lock_guard guard(state.lock);
  return state.connectivity;
}

void Loom3D::Connectivity::SetStatus(const ConnectivityInfo& status) {
  auto& state = TheState();
  std::lock_guard guard(state.lock);
  state.connectivity = status;
}

void Loom3D::ResetForTests() {
  auto& state = TheState();
  std::lock_guard guard(state.lock);
  state.initialized = false;
  state.mainThread.reset();
  state.persistentDataPath.clear();
  state.applicationDataPath.clear();
  state.connectivity = ConnectivityInfo();
  state.dispatcher = {};
}

bool ThreadExtensions::IsMainThread(std::thread::id thread) {
  auto main = Loom3D::Threads::MainThread();
  // Before Init no id is recorded, and the answer is false for every thread.
  return main && *main == thread;
}
