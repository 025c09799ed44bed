#pragma once
// The world: one per process at a time, replaceable in tests. It owns the scenes and their
// objects, time, the routine host, the per-frame hooks, application state and resources.
// Engine-wide calls (Time, GameObject::Find, Destroy, SceneManager, ...) reach the current
// world through Runtime::Current(). Making a Runtime makes it current; destroying it
// destroys its objects and makes the previous world current again.
//
// A frame, in order: frameCount and time advance; work posted for this frame runs (async
// scene and resource loads complete here); the early frame hooks run (input, HTTP);
// pending Start calls; fixed steps (FixedUpdate, then routines waiting for the fixed
// step) as many as scaled time allows; pending Start calls; Update; routines; LateUpdate;
// routines waiting for the end of the frame; deferred destroys; a requested quit.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/clock.h"
#include "engine/core/frame_work.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/subscription.h"
#include "engine/core/time.h"
#include "engine/runtime/log.h"

namespace engine {

using SceneBuilder = std::function<void(Scene scene)>;
using TemplateBuilder = std::function<Ref<GameObject>()>;

enum class ClockMode : int { Manual = 0, RealTime = 1 };

struct RuntimeOptions {
  // Manual: real time advances only by what each frame is given (tests, replays).
  ClockMode clock = ClockMode::Manual;
  // Where resources are read; empty means the usual search (see Resources).
  std::filesystem::path resourcesRoot;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current();
  // The current world; InvalidOperationException when none is running.
  static Runtime& Require();

  // Runs one whole frame that took unscaledDelta real seconds.
  void RunFrame(double unscaledDelta);
  bool inFrame() const { return inFrame_; }

  // Runs early in every frame, before any Start or Update, in registration order. A plain
  // hook may change anything, so a frame with one is never idle; a polling hook (input,
  // HTTP, tweens) calls NoteChange itself when it delivered or moved something.
  [[nodiscard]] Subscription AddFrameHook(std::function<void()> hook);
  [[nodiscard]] Subscription AddPollingHook(std::function<void()> hook);
  // Runs once at the start of the next frame.
  void PostToNextFrame(std::function<void()> work);

  // Time and clocks.
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  ClockMode clockMode() const { return options_.clock; }
  double RealtimeNow() const;
  ClockState& clock() { return clock_; }
  ScreenState& screen() { return screen_; }
  int NextInstanceId() { return nextInstanceId_++; }

  // Objects.
  Ref<GameObject> CreateGameObject(std::string name);
  void Destroy(Object* object);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(Object* object);
  Ref<GameObject> Instantiate(const GameObject& original, Transform* parent);
  void SetParent(Transform& child, Transform* parent, bool worldPositionStays);
  void AttachComponent(GameObject& owner, std::shared_ptr<Component> component);
  void RefreshComponent(Component& component);
  void RefreshActivation(GameObject& object);
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  // Components in creation order (destroyed ones leave null slots until the frame ends).
  const std::vector<Component*>& components() const { return components_; }
  RoutineScheduler& routines() { return routines_; }
  // Starts a routine on a component. Its first step counts as a game callback, so objects
  // it destroys stay in memory until the step has returned.
  std::shared_ptr<RoutineHandle> StartRoutine(Component& owner, std::shared_ptr<Routine> routine);

  // Change tracking, so that an unchanged screen is not laid out or drawn again. Code can
  // change the world only when a frame runs it: posted work, plain hooks, Start, fixed
  // steps, an Update or LateUpdate whose component does not call itself idle afterwards
  // (Component::updateWasIdle), a routine step that did more than keep waiting, a destroy.
  // Each of them counts here; polling hooks and back-ends count what they deliver.
  void NoteChange() { ++changes_; }
  std::uint64_t changeCount() const { return changes_; }
  // Whether the latest whole frame changed nothing (see above).
  bool lastFrameIdle() const { return lastFrameIdle_; }
  // Whether layout and draw-list building may reuse their last result when the change count
  // has not moved. Only for loops where nothing touches the world between frames (the
  // game's window); off by default, since tests edit objects between frames.
  void SetSkipUnchangedWork(bool on) { skipUnchangedWork_ = on; }
  bool Unchanged(std::uint64_t since) const { return skipUnchangedWork_ && changes_ == since; }
  // Real seconds from now until something is due to change the screen by itself: a
  // routine's wait ending, or what a due hook answers (a hook lowers the value it is given:
  // 0 while it polls for something it cannot time, such as a transfer in flight). Infinity
  // when nothing is. The frame loop sleeps that long on an idle screen.
  double SecondsUntilDue() const;
  [[nodiscard]] Subscription AddDueHook(std::function<void(double& seconds)> hook);
  FrameWork& work() { return work_; }

  // Scenes.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  bool LoadScene(const std::string& name, LoadSceneMode mode);
  bool UnloadScene(Scene scene);
  Scene activeScene() const { return Scene(activeScene_); }
  bool SetActiveScene(Scene scene);
  const std::vector<Scene>& loadedScenes() const { return loadedScenes_; }
  Scene keptScene() const { return Scene(kKeptScene); }
  Scene templateScene() const { return Scene(kTemplateScene); }
  std::string SceneName(int handle) const;
  bool SceneExists(int handle) const;
  std::vector<Ref<GameObject>> RootObjects(int handle) const;
  CallbackList<Scene, LoadSceneMode>& sceneLoaded() { return sceneLoaded_; }
  CallbackList<Scene>& sceneUnloaded() { return sceneUnloaded_; }
  CallbackList<Scene, Scene>& activeSceneChanged() { return activeSceneChanged_; }

  // Application.
  struct ApplicationState {
    bool playing = true;
    bool quitRequested = false;
    bool quitDone = false;
    bool paused = false;
    bool focused = true;
    int targetFrameRate = -1;
  };
  ApplicationState& application() { return app_; }
  CallbackList<>& quitting() { return quitting_; }
  CallbackList<bool>& pauseChanged() { return pauseChanged_; }
  CallbackList<bool>& focusChanged() { return focusChanged_; }
  void RequestQuit();
  void NotifyPause(bool paused);
  void NotifyFocus(bool focused);

  // Resources.
  const std::filesystem::path& resourcesRoot() const { return resourcesRoot_; }
  void SetResourcesRoot(std::filesystem::path root) { resourcesRoot_ = std::move(root); }
  void RegisterTemplate(std::string path, TemplateBuilder builder);
  Ref<GameObject> LoadTemplate(const std::string& path);

  // World-scoped engine services (tweens, audio, ...): made by T(Runtime&) on first use,
  // destroyed with the world after its objects, newest first.
  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;

 private:
  static constexpr int kKeptScene = 1;
  static constexpr int kTemplateScene = 2;

  template <class F>
  void Guarded(F&& call);
  // An application event: every live component's callback, then the listeners.
  template <class F, class... Args>
  void Broadcast(F&& callback, CallbackList<Args...>& listeners, Args... args);
  void RunStarts();
  void NoteRoutineSteps();
  void RunFixedSteps();
  void ProcessDestroyQueue();
  void ProcessQuit();
  void FlushIfIdle();
  void CompactComponents();
  void SyncFrameFlags(Component& component);
  void RefreshTree(GameObject& object, bool parentActive);
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void DisableForDestroy(GameObject& object);
  void CallOnDestroy(GameObject& object);
  void Unregister(GameObject& object);
  void SetSceneRecursive(GameObject& object, int handle);
  void ForgetComponent(Component& component);
  struct CopyPair {
    const Object* source;
    Object* copy;
  };
  void CopyTree(const GameObject& source, Transform* parent, Ref<GameObject>& rootOut, std::vector<CopyPair>& pairs);
  static void RedirectReferences(const std::vector<CopyPair>& pairs);
  int CreateScene(std::string name);
  // Destroys a scene's objects, drops it from the table and reports it unloaded.
  void RemoveScene(int handle);

  RuntimeOptions options_;
  Runtime* previous_ = nullptr;
  TimeState time_;
  ClockState clock_;
  ScreenState screen_;
  ApplicationState app_;
  std::chrono::steady_clock::time_point startedAt_;
  double manualRealtime_ = 0;
  int nextInstanceId_ = 1;
  bool inFrame_ = false;
  int callbackDepth_ = 0;
  int suspendActivation_ = 0;

  std::vector<std::shared_ptr<GameObject>> objects_;
  bool deadObjects_ = false;
  std::vector<Component*> components_;
  // Per slot: the per-frame callbacks to call (live, started and overridden), kept in a
  // small array so that a frame does not visit components it will not call.
  std::vector<unsigned char> frameFlags_;
  std::size_t componentHoles_ = 0;
  // Components waiting for Start, each once; a destroyed one leaves a null (a hole).
  std::vector<Component*> startQueue_;
  std::size_t startQueueHoles_ = 0;
  std::vector<std::shared_ptr<Object>> destroyQueue_;
  std::vector<std::shared_ptr<Object>> graveyard_;

  RoutineScheduler routines_{time_};
  CallbackList<> frameHooks_;
  mutable CallbackList<double&> dueHooks_;
  std::uint64_t changes_ = 0;
  std::uint64_t routineSteps_ = 0;
  bool lastFrameIdle_ = false;
  bool skipUnchangedWork_ = false;
  FrameWork work_;
  std::vector<std::function<void()>> nextFrame_;
  std::vector<std::function<void()>> runningNow_;

  struct SceneRecord {
    int handle;
    std::string name;
  };
  std::vector<SceneRecord> scenes_;  // loaded scenes, in load order
  std::vector<Scene> loadedScenes_;
  int nextSceneHandle_ = 3;
  int activeScene_ = 0;
  int buildingScene_ = 0;
  std::vector<std::pair<std::string, SceneBuilder>> sceneBuilders_;
  CallbackList<Scene, LoadSceneMode> sceneLoaded_;
  CallbackList<Scene> sceneUnloaded_;
  CallbackList<Scene, Scene> activeSceneChanged_;

  CallbackList<> quitting_;
  CallbackList<bool> pauseChanged_;
  CallbackList<bool> focusChanged_;

  std::filesystem::path resourcesRoot_;
  std::vector<std::pair<std::string, TemplateBuilder>> templateBuilders_;
  std::vector<std::pair<std::string, Ref<GameObject>>> templates_;
  Ref<GameObject> templateHolder_;
  Transform* creationParent_ = nullptr;

  struct ServiceSlot {
    std::type_index type;
    std::shared_ptr<void> object;
  };
  std::vector<ServiceSlot> services_;
};

template <class T>
T* Runtime::FindService() const {
  for (const auto& slot : services_)
    if (slot.type == std::type_index(typeid(T))) return static_cast<T*>(slot.object.get());
  return nullptr;
}

template <class T>
T& Runtime::Service() {
  if (T* found = FindService<T>()) return *found;
  auto made = std::make_shared<T>(*this);
  T& ref = *made;
  services_.push_back(ServiceSlot{std::type_index(typeid(T)), std::move(made)});
  return ref;
}

// Runs a game callback: an exception it throws goes to the unhandled-exception event and
// the log (one exception entry), and the caller goes on.
template <class F>
void Runtime::Guarded(F&& call) {
  ++callbackDepth_;
  try {
    call();
  } catch (...) {
    LogStream::Instance().ReportUnhandled(std::current_exception());
  }
  --callbackDepth_;
}

}  // namespace engine
