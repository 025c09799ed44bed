/*
 * Declares a manager that answers its getters from one model in memory and leaves the network work
 * to commands. The loads, Login and Logout change that model, and SaveModel writes it as a whole.
 * The runner, the factory and the service come by injection; until then the methods that need them
 * do nothing or return an empty value.
 */
#pragma once
// The game's entry to the social network: the stored social model of the last social user
// ("LastFacebookUserId", format 1), the loads of users, friends and pictures, and the gift
// link road.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/inject.h"
#include "foundation/json/json_fields.h"
#include "foundation/persistence/common_serializer.h"
#include "shell/neighbours/i_facebook_integration_service.h"
#include "shell/neighbours/i_facebook_manager.h"

class FacebookManager : public IFacebookManager, public Injection::Injectable {
 public:
  // Changing this text would leave models already saved under it unread.
  static constexpr const char* StoreName = "LastFacebookUserId";
  static constexpr int StoreVersion = 1;

  struct CachedData : CommonSerializer<CachedData> {
    // The service's user id this model was gathered for. It is kept apart from MainUser.UserId,
    // which is filled only by a completed load.
    std::string LoggedFacebookId;
    FacebookUserData MainUser;
    FacebookUserMap MainUserFriends;
    FacebookUserMap OtherUsers;
    // May exceed the size of MainUserFriends, which holds only friends with the game installed
    // from the pages read: the session test ends with 30 here and 15 there.
    int TotalFriendsCount = 0;
    FBPreferredCurrency CurrencyData;

    // A new member must be listed here too, or it is not stored. The names are the stored keys, so
    // renaming one loses its saved value.
    static void Describe(JsonFields<CachedData>& f) {
      f.Field("LoggedFacebookId", &CachedData::LoggedFacebookId)
          .Field("MainUser", &CachedData::MainUser)
          .Field("MainUserFriends", &CachedData::MainUserFriends)
          .Field("OtherUsers", &CachedData::OtherUsers)
          .Field("TotalFriendsCount", &CachedData::TotalFriendsCount)
          .Field("CurrencyData", &CachedData::CurrencyData);
    }
  };

  // User "1001" has the picture key "fb_1001".
  static std::string GetImageCacheIdForUser(const std::string& userId) { return "fb_" + userId; }

  FacebookManager();

  std::string UserId() const override;
  bool IsLoggedIn() const override;
  Signal<>& UserDataLoadedSignal() override { return *userDataLoaded_; }
  // This and the next getters return references into data_; they end when the model is replaced,
  // so copy what must survive a yield.
  const FacebookUserData& MainUser() const override { return data_->MainUser; }
  const FacebookUserMap& MainUserFriends() const override { return data_->MainUserFriends; }
  const FacebookUserMap& OtherUsers() const override { return data_->OtherUsers; }
  int TotalFriendsCount() const override { return data_->TotalFriendsCount; }
  const FBPreferredCurrency& CurrencyData() const override { return data_->CurrencyData; }
  // Empty before the first login and while a login is running.
  std::optional<FacebookLoginResult> LastLoginResult() const override { return lastLoginResult_; }
  std::shared_ptr<engine::RoutineHandle> Login() override;
  void Logout() override;
  engine::RoutinePtr LoadMainUserData() override;
  engine::RoutinePtr LoadOtherUser(const std::string& userId) override;
  void LoadInbox() override;
  std::shared_ptr<engine::RoutineHandle> LoadProfilePictures() override;
  std::optional<FacebookUserData> GetUserData(const std::string& userId) const override;
  bool IsMainPlayer(const std::optional<FacebookUserData>& user) const override;
  std::vector<std::string> GetFacebookFriendIds() const override { return data_->MainUserFriends.keys(); }
  void HandleGiftLink() override;
  engine::RoutinePtr Initialize() override;

  const CachedData& Model() const { return *data_; }

 private:
  void AssureCacheIntegrity();
  void SaveModel() { data_->Save(StoreName, nullptr); }

  // Never null, so the getters also work before Initialize, on an empty model.
  std::unique_ptr<CachedData> data_ = std::make_unique<CachedData>();
  std::unique_ptr<Signal<>> userDataLoaded_ = std::make_unique<Signal<>>();
  std::optional<FacebookLoginResult> lastLoginResult_;

  // Not owned: the runner and the factory must outlive the manager's use of them.
  Foundation::CoroutineRunner* _coroutineRunner = nullptr;
  CommandFactory* _commandFactory = nullptr;
  std::shared_ptr<IFacebookIntegrationService> _facebookIntegrationService;
  GAME_INJECT(Injection::Injectable, _coroutineRunner, _commandFactory, _facebookIntegrationService)
};

GAME_TYPE_NAME(FacebookManager, "FacebookManager")
GAME_TYPE_NAME(FacebookManager::CachedData, "FacebookManager.CachedData")
