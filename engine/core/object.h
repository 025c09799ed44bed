#pragma once
// The base of everything the world holds (scene objects and components): an instance id
// and the destroyed state that every Ref tests.
#include <memory>

namespace engine {

class GameObject;

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  // A copy is a new object: it gets its own instance id and is not destroyed.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  int GetInstanceID() const { return instanceId_; }
  // True once the world has destroyed the object (a pending Destroy is not yet destroyed).
  bool IsDestroyed() const { return destroyed_; }

  // Destroys the object at the end of the current frame (a scene object with its children;
  // a component alone).
  static void Destroy(Object* object);
  // Destroys the object now, running its disable and destroy callbacks inside the call.
  static void DestroyImmediate(Object* object);
  // Keeps a root scene object (or a component's object) across single scene loads.
  static void DontDestroyOnLoad(Object* object);

 protected:
  friend class Runtime;
  bool destroyed_ = false;
  bool destroyRequested_ = false;

 private:
  int instanceId_ = 0;
};

}  // namespace engine
