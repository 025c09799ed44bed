/*
 * Turns a popup request into a running coroutine. Show picks the scene root type from the kind,
 * and the same ShowPopup template then drives whichever type was picked, so the kinds differ only
 * in the scene they load. The routine waits twice, first for the load and then for the modal.
 */
#include "meta/reward_popups/meta_reward_popups.h"

#include "engine/core/coroutine.h"
#include "meta/reward_popups/reward_popup_roots.h"
#include "shell/audio/audio_manager.h"
#include "shell/modals/load_modal_scene_command.h"

namespace {

// Owns copies of the arguments: the coroutine can run on after Show returns, and Show's own
// parameters are only references.
struct Request {
  std::string header, subheader;
  RewardList rewards;
  bool intro = true, outro = true;
};

template <class Root>
engine::Coroutine ShowPopup(CommandFactory* factory, Request request) {
  auto load = factory->Get<LoadModalSceneCommand<Root>>();
  auto loading = load->ExecuteAsync(engine::LoadSceneMode::Additive);
  co_yield loading;
  auto root = load->LoadedSceneRoot();
  // Without a root nothing is configured, shown or played, and the routine simply ends.
  if (!root) co_return;
  root->Configure(request.header, request.subheader, request.rewards);
  if (request.intro) AudioManager::PlayOneShot(AudioManager::AvailableSounds::HighcoreGain);
  engine::RoutinePtr show = load->ShowModal(true);
  co_yield show;
  if (request.outro) AudioManager::PlayOneShot(AudioManager::AvailableSounds::Click);
}

}  // namespace

engine::RoutinePtr MetaRewardPopups::Show(Kind kind, const std::string& header, const std::string& subheader,
                                          const RewardList& rewards, bool playIntroSound, bool playOutroSound) {
  if (!_commandFactory) return nullptr;
  Request request{header, subheader, rewards, playIntroSound, playOutroSound};
  switch (kind) {
    case Kind::AdOffer: return ShowPopup<AdOfferRewardPopupRoot>(_commandFactory, std::move(request)).Share();
    case Kind::Sales: return ShowPopup<SalesRewardPopupRoot>(_commandFactory, std::move(request)).Share();
    case Kind::Jackpot: return ShowPopup<JackpotRewardPopupRoot>(_commandFactory, std::move(request)).Share();
    // Leaves the switch for the shared return below, which also takes a value outside the enum.
    case Kind::Reward: break;
  }
  return ShowPopup<RewardPopupRoot>(_commandFactory, std::move(request)).Share();
}
