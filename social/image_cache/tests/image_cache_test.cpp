// The picture cache: hash, file naming and refused ids as one table, writes and a restart,
// the picture component's switching, and a download by address.
#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/test_world.h"
#include "engine/net/http_client.h"
#include "engine/net_testing/test_servers.h"
#include "engine/platform/data_folders.h"
#include "engine/platform/file_io.h"
#include "engine/platform/temp_data_root.h"
#include "engine/render/png_codec.h"
#include "engine/runtime/log_capture.h"
#include "foundation/commands/command_factory.h"
#include "foundation/commands/coroutine_runner.h"
#include "foundation/injection/injector.h"
#include "shell/image_cache/image_cache_sprite_behaviour.h"
#include "shell/image_cache/load_image_from_url_command.h"
#include "social/image_cache/image_cache_service.h"

namespace {

// A one-colour square: the side can be read back as the decoded width, and the red value makes the
// bytes of equal sizes differ.
std::vector<std::uint8_t> Png(int side, std::uint8_t red) {
  return engine::PngCodec::Encode(engine::Texture(side, side, engine::Color32{red, 0, 0, 255}));
}
// A view, not a copy: the string has to outlive the span.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ImageCacheHash, is_fnv1a_with_the_finishing_mix) {
  // Worked out apart from the code; with logical shifts "abc" would give 33957123.
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"abc", -34757373}, {"", -1494218850}, {"fb_42", -1906984128}, {std::string("\0\xff", 2), -2039842187}};
  // The text with a zero byte is built with its length, so the hash is seen to run over zero and
  // high bytes too. The empty text shows the finishing mix applied to the start value alone.
  for (const auto& [text, hash] : cases) EXPECT_EQ(ImageCacheService::ComputeHash(Bytes(text)), hash) << text;
}

// Each id goes through naming, writing, lookup and signalling, and all four have to agree on
// whether it is accepted. The final check looks one level above the cache folder, where "../fb_1"
// would have landed.
TEST(ImageCacheService, names_files_by_extension_and_refuses_ids_that_leave_its_folder) {
  // Declared first, so it is destroyed after the cache that works below it.
  engine::TempDataRoot root;
  ImageCacheService cache(engine::DataFolders::PersistentDataPath() + "/imageCache/");
  int signals = 0;
  cache.CacheUpdatedForIdSignal.AddListener(Callback<std::string>([&](std::string) { ++signals; }));
  const auto picture = Png(2, 10);
  struct Case {
    std::string id;
    std::optional<std::string> file;  // none: refused
  };
  // The id with a zero byte needs its explicit length of 6; as a plain literal it would end at
  // "fb_1" and be a valid id.
  const std::vector<Case> cases = {
      {"fb_42", "fb_42.png"},
      {"promo.jpg", "promo.jpg"},
      {"x.", "x..png"},  // a last dot with nothing after it is no extension
      {"a..b", "a..b"},
      {"", std::nullopt},
      {".", std::nullopt},
      {"..", std::nullopt},
      {"../fb_1", std::nullopt},
      {"sub/fb_1", std::nullopt},
      {"sub\\fb_1", std::nullopt},
      {std::string("fb_1\0x", 6), std::nullopt},
      {"fb_1\n", std::nullopt},
      {"fb_1\x7f", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ImageCacheService::FileNameFor(c.id), c.file);
    // The counter runs on through the whole table, so only the difference tells what this id did:
    // one signal when accepted, none when refused.
    int before = signals;
    cache.AddImageData(c.id, picture);
    // Nothing has decoded this id yet, so the answer comes from the file just written; the
    // GetSprite below then puts it in memory.
    EXPECT_EQ(cache.HasSprite(c.id), c.file.has_value());
    EXPECT_EQ(cache.GetSprite(c.id) != nullptr, c.file.has_value());
    EXPECT_EQ(signals - before, c.file ? 1 : 0);
    if (c.file) {
      EXPECT_TRUE(engine::FileExists(cache.folder() + *c.file));
    }
  }
  // Nothing was written outside the cache folder.
  EXPECT_FALSE(engine::FileExists(engine::DataFolders::PersistentDataPath() + "/fb_1.png"));
}

TEST(ImageCacheService, keeps_pictures_across_a_restart_and_decodes_each_once) {
  engine::TempDataRoot root;
  {
    // This cache ends with the block and takes its map along, so the second one can know the
    // picture only from the file.
    ImageCacheService cache;
    EXPECT_FALSE(cache.HasSprite("fb_7"));
    cache.AddImageData("fb_7", Png(4, 200));
  }
  ImageCacheService restarted;
  ASSERT_TRUE(restarted.HasSprite("fb_7"));
  auto first = restarted.GetSprite("fb_7");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->rect().width, 4);
  EXPECT_EQ(first->name, "fb_7");
  EXPECT_EQ(first->pivot().x, 0.5f);
  // Compares pointers: a second decode would make a new sprite and fail here.
  EXPECT_EQ(restarted.GetSprite("fb_7"), first);  // from memory
  // New bytes for an id in memory: the file changes, the entry in memory stays.
  restarted.AddImageData("fb_7", Png(8, 1));
  // The bytes of the 8 wide picture hash differently from the stored ones, so the file is
  // replaced, but GetSprite looks in its map first and still returns the 4 wide sprite.
  EXPECT_EQ(restarted.GetSprite("fb_7"), first);
  EXPECT_EQ(engine::PngCodec::Decode(engine::ReadAllBytes(restarted.folder() + "fb_7.png")).width(), 8);
}

TEST(ImageCacheService, bad_files_and_failed_writes_leave_the_default) {
  engine::TempDataRoot root;
  ImageCacheService cache;
  // Written straight to the file that belongs to the id "fb_9", since AddImageData takes any bytes
  // and the decoder is what is tested here.
  engine::WriteAllText(cache.folder() + "fb_9.png", "not a picture");
  engine::LogCapture log;
  // True and null together are expected: HasSprite asks only whether the file exists, GetSprite
  // has to decode it.
  EXPECT_TRUE(cache.HasSprite("fb_9"));
  EXPECT_EQ(cache.GetSprite("fb_9"), nullptr);

  // The folder gone and a file in its place: the write fails with one warning, no signal.
  engine::DeleteDirectoryRecursive(cache.folder());
  // The folder string ends in a separator, which is cut off to get a file name.
  engine::WriteAllText(cache.folder().substr(0, cache.folder().size() - 1), "blocker");
  int signals = 0;
  cache.CacheUpdatedForIdSignal.AddListener(Callback<std::string>([&](std::string) { ++signals; }));
  // Drops the warning that decoding "fb_9" logged, so the count below covers the failed write
  // alone.
  log.Clear();
  cache.AddImageData("fb_10", Png(2, 3));
  EXPECT_EQ(signals, 0);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
  EXPECT_FALSE(cache.HasSprite("fb_10"));
}

// Counts the reads, so that a component reacting twice shows.
struct CountingCache : ImageCacheService {
  using ImageCacheService::ImageCacheService;
  int reads = 0;
  // The call is virtual, so reads by a component that holds the cache through its interface are
  // counted as well.
  std::shared_ptr<const engine::Sprite> GetSprite(const std::string& id) override {
    ++reads;
    return ImageCacheService::GetSprite(id);
  }
};

TEST(ImageCacheSpriteBehaviour, switches_from_the_default_on_its_own_id_only) {
  engine::TempDataRoot root;
  engine::TestWorld world;
  auto cache = std::make_shared<CountingCache>(engine::DataFolders::PersistentDataPath() + "/imageCache/");
  auto placeholder = engine::Sprite::Create(engine::Texture(1, 1));
  // The image and the default sprite are set before Configure, because the checks below expect the
  // placeholder right after it, with no further step. The object is returned too, so that the test
  // can destroy it.
  auto make = [&](const std::string& id) {
    auto object = engine::GameObject::Create("Picture " + id);
    auto image = object->AddComponent<engine::Image>();
    auto shown = object->AddComponent<ImageCacheSpriteBehaviour>();
    shown->image = image;
    shown->_defaultSprite = placeholder;
    shown->Configure(cache, id);
    return std::make_pair(object, shown);
  };
  auto [mineObject, mine] = make("fb_1");
  auto [otherObject, other] = make("fb_2");
  mine->Configure(cache, std::string("fb_1"));  // twice: still one listener
  EXPECT_EQ(mine->image->sprite, placeholder);
  EXPECT_EQ(other->image->sprite, placeholder);

  // Configure may have read the cache already; from here only reactions to the signal count.
  cache->reads = 0;
  cache->AddImageData("fb_1", Png(3, 50));
  // One read rules out two mistakes at once: a second listener left by the repeated Configure, and
  // the "fb_2" component reacting to a foreign id. Either would make it two.
  EXPECT_EQ(cache->reads, 1);
  ASSERT_NE(mine->image->sprite, placeholder);
  EXPECT_EQ(mine->image->sprite->name, "fb_1");
  EXPECT_EQ(other->image->sprite, placeholder);

  // Setting the id shows that id's picture at once; a destroyed component stops listening.
  other->SetImageId(std::string("fb_1"));
  // The same sprite object, since the cache hands out the one in its map.
  EXPECT_EQ(other->image->sprite, mine->image->sprite);
  engine::Object::DestroyImmediate(otherObject.Get());
  cache->reads = 0;
  cache->AddImageData("fb_1", Png(3, 60));
  // Both components had the id "fb_1" by now, so a destroyed one that still listened would make
  // this two.
  EXPECT_EQ(cache->reads, 1);
}

TEST(LoadImageFromUrlCommand, caches_a_downloaded_picture_and_logs_a_failed_one) {
  engine::TempDataRoot root;
  engine::TestWorld world;
  auto server = std::make_unique<httplib::Server>();
  const auto png = Png(5, 9);
  // The handler refers to png, which therefore has to outlive the server. The server moves into
  // http, declared later and so destroyed earlier.
  server->Get("/promo.png", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(png.begin(), png.end()), "image/png");
  });
  server->Get("/missing.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  // Takes over the server, so the routes have to be set before this line.
  engine::testing::TestServer http(std::move(server));

  // The command gets its services by injection, so the runner, the factory and the cache are bound
  // before the factory is first asked for it.
  Injection::Injector injector;
  CommandFactory factory{injector};
  auto app = engine::GameObject::Create("Application");
  auto* runner = &*app->AddComponent<Foundation::CoroutineRunner>();
  auto cache = std::make_shared<ImageCacheService>();
  injector.BindReference<Foundation::CoroutineRunner>(*runner);
  injector.BindReference<CommandFactory>(factory);
  injector.Bind<IImageCacheService>(cache);
  injector.PostBindings();
  // Starts after the setup, because the last check compares the full list of warnings.
  engine::LogCapture log;

  // Both downloads are started before either is waited for, under separate ids, so the failed one
  // must not disturb the other.
  auto ok = factory.Get<LoadImageFromUrlCommand>()->ExecuteAsync("promo_1", http.Url("/promo.png"));
  auto missing = factory.Get<LoadImageFromUrlCommand>()->ExecuteAsync("promo_2", http.Url("/missing.png"));
  // ExecuteAsync returns before the download is done, so the world is stepped until both routines
  // end. The checks below mean nothing earlier, hence the ASSERT.
  ASSERT_TRUE(world.StepUntil([&] { return ok->IsDone() && missing->IsDone(); }, 100000));
  // An ASSERT, as the next line dereferences the sprite.
  ASSERT_TRUE(cache->HasSprite("promo_1"));
  EXPECT_EQ(cache->GetSprite("promo_1")->rect().width, 5);
  EXPECT_FALSE(cache->HasSprite("promo_2"));
  // Comparing the whole list also shows that the successful download logged no warning.
  EXPECT_EQ(log.Messages(engine::LogType::Warning),
            std::vector<std::string>{"Url image (" + http.Url("/missing.png") +
                                     ") loading failed with reason: HTTP 404"});
}

}  // namespace
