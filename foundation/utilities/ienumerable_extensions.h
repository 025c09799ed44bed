/*
 * Answers whether a raw or shared pointer leads to nothing or to an empty container, by size() in
 * one pair and by comparing begin with end in the other. The shared_ptr overloads pass get() on,
 * so an empty shared_ptr counts as null.
 */
#pragma once
#include <iterator>
#include <memory>

class IEnumerableExtensions {
 public:
  // None, or a collection of count 0.
  template <class Collection>
  static bool IsNullOrEmptyCollection(const Collection* collection) {
    return collection == nullptr || collection->size() == 0;
  }
  template <class Collection>
  static bool IsNullOrEmptyCollection(const std::shared_ptr<Collection>& collection) {
    return IsNullOrEmptyCollection(collection.get());
  }

  // None, or a sequence that yields no first element.
  template <class Sequence>
  static bool IsNullOrEmptyEnumerable(const Sequence* sequence) {
    return sequence == nullptr || std::begin(*sequence) == std::end(*sequence);
  }
  template <class Sequence>
  static bool IsNullOrEmptyEnumerable(const std::shared_ptr<Sequence>& sequence) {
    return IsNullOrEmptyEnumerable(sequence.get());
  }
};
