#pragma once
// The offer and promotion managers against the loopback game server and a scripted store
// whose catalogue knows "offer_1" ($4.99) and "promo_1" ($0.99).
#include <set>

#include "economy/commands/iap_commands.h"
#include "economy/commands/tests/economy_fixture.h"
#include "engine/platform/player_prefs.h"
#include "meta/offers/offer_manager.h"
#include "meta/store/store_iap_controller.h"
#include "sdk/store/scripted_store.h"
#include "shell/environment/vyx_environment.h"
#include "shell/input_block/i_block_input_engine.h"
#include "shell/loading/loading_root.h"
#include "shell/localization/tests/english_texts.h"
#include "shell/modals/hud_controller_service.h"
#include "shell/modals/modal_scene_manager.h"
#include "shell/neighbours/social_services.h"

namespace sellers_testing {

using namespace economy_testing;

// Counts popups and returns no routine, so nothing has to be closed by hand.
struct Popups : RewardPopups {
  int shown = 0;
  engine::RoutinePtr Show(Kind, const std::string&, const std::string&, const RewardList&, bool, bool) override {
    ++shown;
    return nullptr;
  }
};

// Hands out a real token, so callers have something to pass back, but never blocks input.
struct NoInputLock : IBlockInputEngine {
  std::shared_ptr<BlockInputToken> LockInput(const std::string&) override { return std::make_shared<BlockInputToken>(); }
  void UnlockInput(const std::shared_ptr<BlockInputToken>&) override {}
  void LockInputOneFrame() override {}
  bool IsBlocked() const override { return false; }
};

struct NoRevenue : IAdjustService {
  void Initialize() override {}
  void Track(const std::string&) override {}
  void TrackPurchase(double, const std::string&) override {}
};

// Pictures present by cache key.
struct Pictures : IImageCacheService {
  // Empty at first: a picture counts as missing until a test adds its key.
  std::set<std::string> present;
  bool HasSprite(const std::string& id) const override { return present.count(id) > 0; }
};

class SellersTest : public EconomyTest {
 protected:
  localization_testing::EnglishTexts texts;
  std::shared_ptr<sdk::ScriptedStore> store = std::make_shared<sdk::ScriptedStore>();
  std::shared_ptr<StoreIAPModel> catalogue = std::make_shared<StoreIAPModel>();
  // Built from the catalogue and store above; members initialize in declaration order, so those
  // two must stay first.
  std::shared_ptr<StoreIAPController> controller = std::make_shared<StoreIAPController>(catalogue, store);
  std::shared_ptr<OfferManager> offers = std::make_shared<OfferManager>();
  std::shared_ptr<Popups> popups = std::make_shared<Popups>();
  std::shared_ptr<Pictures> pictures = std::make_shared<Pictures>();

  SellersTest() {
    // The strictest setting: an offer then needs a package the catalogue knows.
    VyxEnvironment::SetForTests(VyxEnvironment::Type::PRODUCTION);
    RegisterLoadingScreen();
    // Short identifiers, as looked up: "com.gems.offer_1" finds "offer_1".
    store->AddProduct("offer_1", 4.99f, "$4.99");
    store->AddProduct("promo_1", 0.99f, "$0.99");
    injector.Bind<IAPModel>(catalogue);
    injector.Bind<IAPController>(controller);
    // One object under both types, so commands asking for the interface and tests holding the
    // class see the same offer.
    injector.Bind<IOfferManager>(offers);
    injector.Bind<OfferManager>(offers);
    injector.Bind<RewardPopups>(popups);
    injector.Bind<IAdjustService>(std::make_shared<NoRevenue>());
    injector.Bind<IImageCacheService>(pictures);
    injector.Bind<HudControllerService>(std::make_shared<HudControllerService>());
    injector.Bind<ModalSceneManager>(std::make_shared<ModalSceneManager>());
    injector.Bind<IBlockInputEngine>(std::make_shared<NoInputLock>());
  }
  // The environment is global and would otherwise leak into the next test.
  ~SellersTest() override { VyxEnvironment::ResetForTests(); }

  // Starts the client and the store (set up once its products answered).
  void Launch(int level = 10) {
    Start();
    controller->Initialize();
    // Gives the store some polls to deliver its products before the level is applied.
    Frames(3);
    UpdateFromGameStateTransaction::GameState state;
    state.Level = level;
    Apply<UpdateFromGameStateTransaction>(state, "test");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      store->Poll();
      world.Step();
    }
  }
  // Wall time: the calls go to the real loopback server.
  bool Done(const std::shared_ptr<engine::RoutineHandle>& h) {
    // A null handle, meaning no routine was started, counts as not done.
    return h && StepUntil([&] {
             store->Poll();
             return h->IsDone();
           });
  }
  std::string Stored(const std::string& name) {
    // The raw stored text, empty when nothing was saved.
    return engine::PlayerPrefs::Instance().GetString(StoredModels::Key(name), "");
  }
  int Sent(const std::string& path) {
    int n = 0;
    for (const auto& r : server.Requests()) n += r.path == path;
    return n;
  }
};

}  // namespace sellers_testing
