#pragma once
namespace Zintu::Services::Tracking {

// What the life-cycle dispatcher forwards: creation, start, every frame, pause.
class ILifeCycleReceiver {
 public:
  virtual ~ILifeCycleReceiver() = default;
  virtual void Awake() = 0;
  virtual void Start() = 0;
  virtual void Update(float deltaTime) = 0;
  virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace Zintu::Services::Tracking
