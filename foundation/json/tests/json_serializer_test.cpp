/*
 * Exercises the typed serializer from end to end: models describe their members once, and the same
 * description drives writing, reading and populating. The first tests use one player model and
 * compare against an exact text, so member order and number format are part of what they check.
 * Later ones cover error texts, number ranges, settings, creators and hooks. The type name tests
 * share a closed registry that maps names to classes in both directions, and the last test
 * converts single tokens without a reader.
 */
#include "foundation/json/json_serializer.h"

#include <gtest/gtest.h>

#include "foundation/json/json.h"
#include "foundation/json/s_object.h"
#include "foundation/json/s_token_to_object.h"
#include "foundation/json/string_enum_converter.h"
#include "foundation/json/tests/message_of.h"

enum class Tier : int { Bronze = 0, Silver = 1, Gold = 2 };
// These names are the texts that the converter writes and reads. Reading ignores letter case, so
// "silver" also gives Silver.
GAME_ENUM(Tier, GAME_ENUM_VALUE(Bronze), GAME_ENUM_VALUE(Silver), GAME_ENUM_VALUE(Gold))
GAME_TYPE_NAME(Tier, "Game.Tier")

namespace json_test {

// Has no constructors, so tests can build one in place as Reward{"gem", 2}.
struct Reward {
  std::string item;
  int amount = 0;
  static void Describe(JsonFields<Reward>& f) { f.Field("item", &Reward::item).Field("amount", &Reward::amount); }
};

// Puts one member of each interesting kind into a single type: number, text, list of objects,
// optional, enum, raw node, ignored and renamed. The unique_ptr member makes the model movable but
// not copyable.
struct PlayerModel {
  int level = 1;
  std::string name;
  std::vector<Reward> rewards;
  std::optional<int> bestScore;
  Tier tier = Tier::Bronze;
  std::unique_ptr<JSONNode> extra;
  int cachedRank = 0;
  std::int64_t lastSeen = 0;

  // Members are written in the order of these calls, which the expected texts depend on.
  // Reordering them breaks the exact comparisons.
  static void Describe(JsonFields<PlayerModel>& f) {
    f.Field("level", &PlayerModel::level)
        .Field("name", &PlayerModel::name)
        .Field("rewards", &PlayerModel::rewards)
        .Field("bestScore", &PlayerModel::bestScore)
        .Field("tier", &PlayerModel::tier, UseConverter<StringEnumConverter>())
        .Field("extra", &PlayerModel::extra)
        .Field("cachedRank", &PlayerModel::cachedRank, JsonIgnoreAttribute{})
        .Field("lastSeen", &PlayerModel::lastSeen, JsonPropertyAttribute("last_seen"));
  }
};

}  // namespace json_test

// These names appear in the error texts checked below, for example as the 'Game.Reward' inside the
// list's type name.
GAME_TYPE_NAME(json_test::PlayerModel, "Game.PlayerModel")
GAME_TYPE_NAME(json_test::Reward, "Game.Reward")

namespace json_test {

// The exact compact text of MakePlayer(): the unset bestScore is written as null, the tier by its
// name and lastSeen under its key "last_seen". cachedRank does not appear.
const char* kPlayerText =
    R"({"level":3,"name":"Ann","rewards":[{"item":"coin","amount":5}],"bestScore":null,"tier":"Gold",)"
    R"("extra":{"any":["json",1]},"last_seen":1700000000})";

PlayerModel MakePlayer() {
  PlayerModel p;
  p.level = 3;
  p.name = "Ann";
  p.rewards.push_back({"coin", 5});
  p.tier = Tier::Gold;
  p.extra = JSON::Deserialize(R"({"any":["json",1]})");
  // Differs from the initial 0, so the ignored member would be noticed if it reached the text.
  p.cachedRank = 99;
  p.lastSeen = 1700000000;
  return p;
}

TEST(TypedJson, a_model_writes_every_member_kind) {
  EXPECT_EQ(JSON::Serialize(MakePlayer()), kPlayerText);
  EXPECT_EQ(JSON::Serialize(Reward{"gem", 2}, true, 2), "{\n  \"item\": \"gem\",\n  \"amount\": 2\n}");
}

TEST(TypedJson, a_model_reads_back_what_it_wrote) {
  auto p = JSON::Deserialize<PlayerModel>(kPlayerText);
  EXPECT_EQ(p.level, 3);
  EXPECT_EQ(p.name, "Ann");
  ASSERT_EQ(p.rewards.size(), 1u);
  EXPECT_EQ(p.rewards[0].item, "coin");
  EXPECT_EQ(p.rewards[0].amount, 5);
  EXPECT_EQ(p.bestScore, std::nullopt);
  EXPECT_EQ(p.tier, Tier::Gold);
  ASSERT_NE(p.extra, nullptr);
  EXPECT_EQ(JSON::Serialize(*p.extra), R"({"any":["json",1]})");
  EXPECT_EQ(p.lastSeen, 1700000000);
  // Writing the model again must give the same text, which also checks that nothing was lost or
  // reordered on the way.
  EXPECT_EQ(JSON::Serialize(p), kPlayerText);
}

TEST(TypedJson, ignored_members_are_neither_written_nor_read) {
  // The text offers 5 for the ignored member, which must stay 0. The value of "unknown" is nested,
  // so it has to be skipped as a whole.
  auto p = JSON::Deserialize<PlayerModel>(R"({"cachedRank":5,"LEVEL":4,"tier":"silver","unknown":[1,{}]})");
  EXPECT_EQ(p.cachedRank, 0);
  EXPECT_EQ(p.level, 4);  // keys match ignoring case when no exact one exists
  EXPECT_EQ(p.tier, Tier::Silver);
  EXPECT_EQ(JSON::Serialize(p).find("cachedRank"), std::string::npos);
}

TEST(TypedJson, populating_fills_an_existing_object) {
  PlayerModel p = MakePlayer();
  // Only the three members named here may change. The list already holds the coin, so the star
  // becomes its second entry.
  JSON::Populate(R"({"name":"Bea","bestScore":70,"rewards":[{"item":"star","amount":1}]})", p);
  EXPECT_EQ(p.name, "Bea");
  EXPECT_EQ(p.level, 3);  // not in the text: kept
  EXPECT_EQ(p.bestScore, 70);
  ASSERT_EQ(p.rewards.size(), 2u);  // collections are appended to, as the library does by default
  EXPECT_EQ(p.rewards[1].item, "star");

  auto settings = Settings::VyxJsonSerializerSettings();
  // With Replace the list starts anew: the coin and the star from above give way to the single
  // moon.
  settings.ObjectCreationHandling = ObjectCreationHandling::Replace;
  auto replacing = JsonSerializer::Create(settings);
  JsonTextReader reader(R"({"rewards":[{"item":"moon","amount":2}]})");
  replacing->Populate(reader, p);
  ASSERT_EQ(p.rewards.size(), 1u);
  EXPECT_EQ(p.rewards[0].item, "moon");
}

TEST(TypedJson, text_that_does_not_fit_fails_with_its_path) {
  // Positions count the characters consumed so far. In {"level":"x"} the closing quote of "x" is
  // the 12th character, so the error points at the end of the value.
  EXPECT_EQ(MessageOf([] { JSON::Deserialize<PlayerModel>(R"({"level":"x"})"); }),
            "Error converting value \"x\" to type 'System.Int32'. Path 'level', line 1, position 12.");
  // The path names both the index and the member. The value 1.5 ends at the 25th character, and
  // its fraction is refused instead of rounded.
  EXPECT_EQ(MessageOf([] { JSON::Deserialize<PlayerModel>(R"({"rewards":[{"amount":1.5}]})"); }),
            "Error converting value 1.5 to type 'System.Int32'. Path 'rewards[0].amount', line 1, position 25.");
  // Searching backwards from position 0 can match only at the very start, so this compares the
  // beginning of the message and leaves its ending open. The checks below use the same form.
  EXPECT_EQ(MessageOf([] { JSON::Deserialize<PlayerModel>(R"({"rewards":{}})"); })
                .rfind("Cannot deserialize the current JSON object into type "
                       "'System.Collections.Generic.List`1[Game.Reward]' because the type requires a JSON array",
                       0),
            0u);
  EXPECT_EQ(MessageOf([] {
              JSON::Deserialize<PlayerModel>(R"({"tier":"Platinum"})");
            }).rfind("Error converting value \"Platinum\" to type", 0),
            0u);
  EXPECT_EQ(MessageOf([] {
              JSON::Deserialize<PlayerModel>(R"({"level":null})");
            }).rfind("Error converting value {null} to type 'System.Int32'.", 0),
            0u);
  // Text without content is an error for a model, which has no null state, whereas an optional
  // simply comes back empty.
  EXPECT_EQ(MessageOf([] { JSON::Deserialize<PlayerModel>(""); }),
            "No JSON content found and type 'Game.PlayerModel' is not nullable.");
  EXPECT_EQ(JSON::Deserialize<std::optional<int>>(" "), std::nullopt);
  // A second root after a complete object is refused, even though the object itself was read
  // without trouble.
  EXPECT_THROW(JSON::Deserialize<PlayerModel>("{} []"), JsonReaderException);
}

TEST(TypedJson, integers_are_range_checked_and_lenient_about_text) {
  // The text "2" and the float 3.0 are accepted because each gives a whole number that fits; 1.5
  // above does not.
  EXPECT_EQ(JSON::Deserialize<std::vector<std::int8_t>>(R"([1,"2",3.0])"), (std::vector<std::int8_t>{1, 2, 3}));
  // A signed 8-bit integer ends at 127, so 128 is the first value too large. It must fail instead
  // of wrapping to -128.
  EXPECT_THROW(JSON::Deserialize<std::vector<std::int8_t>>("[128]"), JsonSerializationException);
  EXPECT_THROW(JSON::Deserialize<std::vector<std::uint32_t>>("[-1]"), JsonSerializationException);
  // Only the third element is compared. A NaN is not equal even to itself, so comparing whole
  // vectors would fail.
  EXPECT_EQ(JSON::Deserialize<std::vector<double>>(R"([1,"NaN",2.5])")[2], 2.5);
  // A whole double keeps its ".0", so that reading the text again gives a float and not an
  // integer.
  EXPECT_EQ(JSON::Serialize(std::vector<double>{1.0, 0.1, 1e300}), "[1.0,0.1,1E+300]");
  // Bytes are written as Base64 text: the three bytes 1, 2, 3 make the four characters AQID.
  EXPECT_EQ(JSON::Serialize(JsonBytes{1, 2, 3}), R"("AQID")");
  EXPECT_EQ(JSON::Deserialize<JsonBytes>(R"("AQID")"), (JsonBytes{1, 2, 3}));
  // JSON keys are always text, so an enum key is written by its name, here without a converter
  // being set.
  EXPECT_EQ((JSON::Serialize(std::map<Tier, int>{{Tier::Gold, 1}})), R"({"Gold":1})");
  using IntKeys = std::map<int, std::string>;
  // An integer key is parsed from its text, so "7" is found under 7 and a key that is no number
  // fails.
  EXPECT_EQ(JSON::Deserialize<IntKeys>(R"({"7":"x"})").at(7), "x");
  EXPECT_THROW(JSON::Deserialize<IntKeys>(R"({"x":"y"})"), JsonSerializationException);
}

TEST(TypedJson, nulls_can_be_left_out) {
  auto settings = Settings::VyxJsonSerializerSettings();
  settings.NullValueHandling = NullValueHandling::Ignore;
  auto serializer = JsonSerializer::Create(settings);
  std::string out;
  JsonTextWriter writer(out);
  PlayerModel p;
  serializer->Serialize(writer, p);
  // Only bestScore and extra are null and drop out. The empty name, the empty list and the zero
  // are values and stay.
  EXPECT_EQ(out, R"({"level":1,"name":"","rewards":[],"tier":"Bronze","last_seen":0})");
}

TEST(TypedJson, unknown_members_can_be_refused) {
  auto settings = Settings::VyxJsonSerializerSettings();
  settings.MissingMemberHandling = MissingMemberHandling::Error;
  auto serializer = JsonSerializer::Create(settings);
  // By default "colour" would be skipped silently; with Error the first unknown member ends the
  // read.
  JsonTextReader reader(R"({"item":"a","colour":"red"})");
  EXPECT_EQ(MessageOf([&] {
              serializer->Deserialize<Reward>(reader);
            }).rfind("Could not find member 'colour' on object of type 'Game.Reward'.", 0),
            0u);
}

// Get/set pairs, read-only members, a creator and the hooks.
class Account {
 public:
  // Serves the tests directly and also as the creator that the serializer calls when it reads an
  // account.
  static Account Make(std::string id, int credit) {
    Account a;
    a.id_ = std::move(id);
    a.credit_ = credit;
    return a;
  }
  const std::string& Id() const { return id_; }
  int Credit() const { return credit_; }
  void SetCredit(int c) { credit_ = c; }
  bool Loaded() const { return loaded_; }
  std::string note;

  static void Describe(JsonFields<Account>& f) {
    // "id" has no setter, so on reading it can only arrive through the creator. "summary" is
    // computed from two members, so it is written, but a value for it in the text has no effect.
    f.ReadOnly("id", &Account::Id)
        .Property("credit", &Account::Credit, &Account::SetCredit)
        .Field("note", &Account::note)
        .ReadOnly("summary", [](const Account& a) { return a.id_ + ":" + std::to_string(a.credit_); })
        .Creator(&Account::Make, {JsonParameter("id"), JsonParameter("credit", JsonIgnoreAttribute{})})
        .OnDeserialized([](Account& a) { a.loaded_ = true; });
  }

 private:
  std::string id_;
  int credit_ = 0;
  // Becomes true only in the hook after reading; an account that comes straight from Make keeps
  // false.
  bool loaded_ = false;
};

TEST(TypedJson, properties_creators_and_hooks) {
  auto a = Account::Make("u1", 5);
  a.note = "hi";
  EXPECT_EQ(JSON::Serialize(a), R"({"id":"u1","credit":5,"note":"hi","summary":"u1:5"})");
  // The creator needs the id, which stands last here and in another letter case. The note and the
  // credit read before it must still reach the finished account.
  auto back = JSON::Deserialize<Account>(R"({"note":"n","credit":9,"summary":"ignored","ID":"u2"})");
  EXPECT_EQ(back.Id(), "u2");   // from the creator
  EXPECT_EQ(back.Credit(), 9);  // the creator's argument is ignored, the setter runs afterwards
  EXPECT_EQ(back.note, "n");
  EXPECT_TRUE(back.Loaded());
}

// Polymorphic records named by "$type", from a closed registry.
struct Call {
  // The virtual destructor lets records be deleted through the base, and it makes the class
  // polymorphic, which the dynamic_cast and typeid checks below need.
  virtual ~Call() = default;
  std::string path;
  static void Describe(JsonFields<Call>& f) { f.Field("path", &Call::path); }
};
struct BuyBoostCall : Call {
  int boost = 0;
  // Base<Call>() puts the inherited path ahead of boost. SpendCall lists path itself and gets the
  // same order.
  static void Describe(JsonFields<BuyBoostCall>& f) { f.Base<Call>().Field("boost", &BuyBoostCall::boost); }
};
struct SpendCall : Call {
  std::vector<int> amounts;
  static void Describe(JsonFields<SpendCall>& f) { f.Field("path", &Call::path).Field("amounts", &SpendCall::amounts); }
};
// Deliberately left out of the registry in CallSerializer, to show what happens to a derived class
// without a name.
struct Stranger : Call {
  static void Describe(JsonFields<Stranger>& f) { f.Field("path", &Call::path); }
};
using CallList = std::vector<std::shared_ptr<Call>>;

// Builds a serializer that knows exactly these three names. The second template argument states
// the base under which a record may stand. The list is registered as well because
// TypeNameHandling::All writes a name for the collection itself.
std::unique_ptr<JsonSerializer> CallSerializer(TypeNameHandling handling) {
  auto registry = std::make_shared<JsonTypeRegistry>();
  registry->Register<BuyBoostCall, Call>("Game.BuyBoostCall, Game");
  registry->Register<SpendCall, Call>("Game.SpendCall, Game");
  registry->Register<CallList>("System.Collections.Generic.List`1[[Game.Call, Game]], mscorlib");
  auto settings = Settings::VyxJsonSerializerSettings();
  settings.TypeNameHandling = handling;
  settings.TypeRegistry = registry;
  return JsonSerializer::Create(settings);
}

TEST(TypedJsonTypeNames, records_name_their_class_and_read_back_as_it) {
  CallList calls;
  auto buy = std::make_shared<BuyBoostCall>();
  buy->path = "/game/buy_boost";
  buy->boost = 3;
  auto spend = std::make_shared<SpendCall>();
  spend->path = "/currency/spend";
  spend->amounts = {1, 2};
  calls = {buy, spend};

  // Auto writes a name where the object's class differs from the declared one. Both records are
  // declared as Call, so they get a name, while the list around them gets none.
  auto serializer = CallSerializer(TypeNameHandling::Auto);
  std::string out;
  JsonTextWriter writer(out);
  serializer->Serialize(writer, calls);
  EXPECT_EQ(out, R"([{"$type":"Game.BuyBoostCall, Game","path":"/game/buy_boost","boost":3},)"
                 R"({"$type":"Game.SpendCall, Game","path":"/currency/spend","amounts":[1,2]}])");

  JsonTextReader reader(out);
  auto back = serializer->Deserialize<CallList>(reader);
  ASSERT_EQ(back.size(), 2u);
  // The cast succeeds only if the reader created the derived class; a plain Call would give a null
  // pointer.
  auto* readBuy = dynamic_cast<BuyBoostCall*>(back[0].get());
  ASSERT_NE(readBuy, nullptr);
  EXPECT_EQ(readBuy->boost, 3);
  auto* readSpend = dynamic_cast<SpendCall*>(back[1].get());
  ASSERT_NE(readSpend, nullptr);
  EXPECT_EQ(readSpend->amounts, (std::vector<int>{1, 2}));

  // The tree keeps the discriminator as an ordinary first property.
  auto tree = JSON::Deserialize(out);
  EXPECT_EQ(JSON::Serialize(*tree), out);
}

TEST(TypedJsonTypeNames, collections_wrap_their_items_in_values) {
  auto serializer = CallSerializer(TypeNameHandling::All);
  auto buy = std::make_shared<BuyBoostCall>();
  buy->boost = 1;
  std::string out;
  JsonTextWriter writer(out);
  serializer->Serialize(writer, CallList{buy});
  // A JSON array has no room for a "$type" member, so the list becomes an object with its name
  // first and its items under "$values".
  EXPECT_EQ(out, R"({"$type":"System.Collections.Generic.List`1[[Game.Call, Game]], mscorlib","$values":[)"
                 R"({"$type":"Game.BuyBoostCall, Game","path":"","boost":1}]})");
  JsonTextReader reader(out);
  // Reading has to unwrap that object again, so the list comes back with one record and not as an
  // object.
  auto back = serializer->Deserialize<CallList>(reader);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(dynamic_cast<BuyBoostCall&>(*back[0]).boost, 1);
}

TEST(TypedJsonTypeNames, unknown_or_foreign_names_fail_the_record_and_make_nothing) {
  auto serializer = CallSerializer(TypeNameHandling::Auto);
  // Gives each text a reader of its own, so a failed read leaves nothing behind for the next one.
  auto read = [&](const char* text) {
    JsonTextReader reader(text);
    return serializer->Deserialize<CallList>(reader);
  };
  // The name is looked up in the registry alone, so a name in the platform's own style fails just
  // like a made-up one.
  EXPECT_EQ(
      MessageOf([&] { read(R"([{"$type":"System.Diagnostics.Process, System","path":"x"}])"); })
          .rfind("Error resolving type specified in JSON 'System.Diagnostics.Process, System': it is not a registered "
                 "type.",
                 0),
      0u);
  // This name is registered, but it stands for a list and not for a Call, so it is refused in the
  // place of a record.
  EXPECT_EQ(MessageOf([&] {
              read(R"([{"$type":"System.Collections.Generic.List`1[[Game.Call, Game]], mscorlib"}])");
            }).rfind("Type specified in JSON", 0),
            0u);
  // The discriminator has to be text; a number is refused instead of being treated as an ordinary
  // member.
  EXPECT_THROW(read(R"([{"$type":5}])"), JsonSerializationException);
  // Without the registry's name a derived record cannot be written either.
  std::string out;
  JsonTextWriter writer(out);
  EXPECT_THROW(serializer->Serialize(writer, CallList{std::make_shared<Stranger>()}), JsonSerializationException);
  // A record without a discriminator is read as the declared class.
  auto plain = read(R"([{"path":"p"}])");
  // Applied to the object, typeid gives its actual class, so this would also notice a derived
  // record.
  EXPECT_EQ(typeid(*plain[0]), typeid(Call));
  // With type names off, "$type" is an ordinary unknown member.
  auto off = JsonSerializer::Create(Settings::VyxJsonSerializerSettings());
  JsonTextReader reader(R"([{"$type":"Game.BuyBoostCall, Game","path":"q"}])");
  auto asBase = off->Deserialize<CallList>(reader);
  // The text names BuyBoostCall, yet the declared class is created because nothing looks at the
  // name.
  EXPECT_EQ(typeid(*asBase[0]), typeid(Call));
  EXPECT_EQ(asBase[0]->path, "q");
}

TEST(ToObject, converts_tokens_to_any_type) {
  auto tree = JSON::Deserialize(R"({"tier":"gold","n":"12","reward":{"item":"x","amount":2},"f":2.5})");
  auto& object = static_cast<SObject&>(*tree);
  // Letter case is ignored here too: the text is "gold" and the member is Gold.
  EXPECT_EQ(ToObject<Tier>(*object["tier"]), Tier::Gold);
  EXPECT_EQ(ToObject<std::optional<Tier>>(*object["tier"]), Tier::Gold);
  // No member of Tier has the value 12. The number is kept as it is, not refused or mapped to a
  // known member.
  EXPECT_EQ(ToObject<Tier>(*object["n"]), static_cast<Tier>(12));  // numbers in text are numbers
  EXPECT_EQ(ToObject<int>(*object["n"]), 12);
  EXPECT_EQ(ToObject<std::string>(*object["f"]), "2.5");
  EXPECT_EQ(ToObject<Reward>(*object["reward"]).amount, 2);
  EXPECT_EQ(MessageOf([&] { ToObject<Tier>(*object["reward"]); }).rfind("Cannot deserialize", 0), 0u);
  SValue platinum("platinum");
  // An unknown name has its own message here, with the short type name Tier, unlike the "Error
  // converting value" text that a converter on a model's member gives.
  EXPECT_EQ(MessageOf([&] { ToObject<Tier>(platinum); }), "Could not convert 'platinum' to Tier.");
}

}  // namespace json_test
