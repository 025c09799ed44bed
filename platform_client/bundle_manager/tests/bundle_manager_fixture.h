#pragma once
// The manager against the loopback content network: bundles with a text, a binary entry
// and optionally a scene, published with their dependencies under one manifest; routines
// run as futures on the routine runner while the world steps and the client is polled.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/bundles/text_asset.h"
#include "engine/runtime/type_name.h"
#include "foundation/routines/coroutines_start.h"
#include "platform_client/asset_bundles/cdn_assets_resolver.h"
#include "platform_client/asset_bundles/tests/content_network_fixture.h"
#include "platform_client/bundle_manager/asset_bundle_manager.h"

GAME_TYPE_NAME(engine::TextAsset, "Engine.TextAsset")

namespace Zintu::Services::AssetBundleManager {

using TextPtr = std::shared_ptr<engine::TextAsset>;

inline std::string TextOf(const TextPtr& text) { return text ? std::string(text->text()) : std::string("<none>"); }

// A bundle named `name` holding "Texts/<name>.txt" (its text "text of <name>"), a binary
// "data.bin" of `size` bytes and, when given, a scene.
inline std::vector<std::uint8_t> MakeContentBundle(const std::string& name, std::size_t size,
                                                   const std::string& scene) {
  engine::BundleWriter writer(name);
  writer.AddText("Texts/" + name + ".txt", "text of " + name);
  std::vector<std::uint8_t> payload(size);
  for (std::size_t i = 0; i < size; ++i) payload[i] = static_cast<std::uint8_t>((i * 131 + name.size()) & 0xFF);
  writer.Add("data.bin", engine::BundleEntryType::Binary, payload);
  if (!scene.empty()) writer.AddScene(scene, scene + "Builder");
  return writer.Write();
}

class BundleManagerTest : public ContentNetworkTest {
 protected:
  // Publishes the bundle with its dependency names and enters it in the manifest.
  void Add(const std::string& name, std::vector<std::string> dependencies = {}, std::size_t size = 64,
           const std::string& scene = "") {
    auto bytes = MakeContentBundle(name, size, scene);
    BundleInfo entry(name, engine::Hash128::Compute(bytes).ToString(), name + ".bundle", 0,
                     static_cast<std::uint32_t>(bytes.size()), "", std::move(dependencies));
    network_->Publish("Standalone/" + name + ".bundle", std::move(bytes));
    entries_.push_back(entry);
  }
  std::shared_ptr<AssetBundleManager> MakeManager() {
    resolver_ = std::make_shared<CDNAssetsResolver>(Origin(), std::vector<std::string>{Cdn(), FallbackCdn()},
                                                    BundleManifest::CreateWith(entries_), std::nullopt);
    return std::make_shared<AssetBundleManager>(resolver_);
  }
  // Fails every address of the bundle with a 500.
  void Break(const std::string& name) {
    for (Host host : {Host::Origin, Host::Cdn, Host::FallbackCdn})
      network_->SetFault(host, "Standalone/" + name + ".bundle", Fault::Status(500));
  }
  int Transfers(const std::string& name) const {
    int n = 0;
    for (Host host : {Host::Origin, Host::Cdn, Host::FallbackCdn})
      n += network_->RequestCount(host, "Standalone/" + name + ".bundle");
    return n;
  }

  // Started as a future now (its first step runs at once); nothing is logged for a fault.
  template <class T>
  std::shared_ptr<Future<T>> Start(const TypedRoutinePtr<T>& routine) {
    return Coroutines::Start<T>(routine, [](std::exception_ptr) {});
  }
  // Steps frames until every future has ended (or the time limit).
  template <class... F>
  void StepUntilDone(const F&... futures) {
    auto start = std::chrono::steady_clock::now();
    while (!(futures->IsCompleted() && ...)) {
      world_.Step();
      client_->Wait(0.002);
      client_->Poll();
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(15)) {
        ADD_FAILURE() << "a routine did not end";
        return;
      }
    }
  }
  template <class T>
  std::shared_ptr<Future<T>> RunFuture(const TypedRoutinePtr<T>& routine) {
    auto future = Start(routine);
    StepUntilDone(future);
    return future;
  }
  template <class T>
  T Result(const TypedRoutinePtr<T>& routine) {
    auto future = RunFuture(routine);
    return future->Result();  // rethrows the routine's failure
  }
  // Frames a future needs to end.
  template <class T>
  int FramesToEnd(const std::shared_ptr<Future<T>>& future) {
    int frames = 0;
    while (!future->IsCompleted() && frames < 1000) {
      world_.Step();
      client_->Poll();
      ++frames;
    }
    return frames;
  }

  std::vector<BundleInfo> entries_;
  std::shared_ptr<CDNAssetsResolver> resolver_;
};

// The failure a future ended with, as E (a test failure when it is another one).
template <class E, class T>
const E* FailureOf(const std::shared_ptr<Future<T>>& future) {
  if (!future->IsFaulted()) {
    ADD_FAILURE() << "the routine did not fail";
    return nullptr;
  }
  try {
    std::rethrow_exception(future->Exception());
  } catch (const E& e) {
    return &e;  // the exception object lives on in the future
  } catch (const std::exception& e) {
    ADD_FAILURE() << "another failure: " << e.what();
  }
  return nullptr;
}

}  // namespace Zintu::Services::AssetBundleManager
