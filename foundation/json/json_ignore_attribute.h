#pragma once
// The game's ignore marker: a member declared with it is neither written nor read by a
// serializer using the game's contract resolver (Settings::VyxJsonContractResolver),
// on top of the library's own NonSerializedAttribute.
//
//   fields.Field("cache", &Model::cache, JsonIgnoreAttribute{});
struct JsonIgnoreAttribute {};
