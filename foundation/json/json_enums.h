#pragma once
// Settings of the serializer, with the platform's numbers.

// Whether members holding none are written.
enum class NullValueHandling : int { Include = 0, Ignore = 1 };

// Reading into a member that already holds an object or a collection: Auto and Reuse
// fill the existing one (collections are appended to), Replace starts from a new one.
enum class ObjectCreationHandling : int { Auto = 0, Reuse = 1, Replace = 2 };

// When a "$type" discriminator is written and honoured; names resolve only through
// the settings' type registry.
enum class TypeNameHandling : int { None = 0, Objects = 1, Arrays = 2, All = 3, Auto = 4 };

// Members in the text that the model does not have.
enum class MissingMemberHandling : int { Ignore = 0, Error = 1 };

// Which members a model contributes: all it declares, or (OptIn) none of them.
enum class MemberSerialization : int { OptOut = 0, OptIn = 1, Fields = 2 };
