/*
 * Find answers from a hash table that copies the entries, so a pointer it returned is invalid once
 * DropLookupCache runs.
 */
#include "shell/localization/localization_dictionary.h"

const std::string* LocalizationDictionary::Find(std::string_view key) const {
  if (!_lookupCache) {
    _lookupCache.emplace();
    _lookupCache->reserve(entries.size());
    for (const auto& entry : entries) (*_lookupCache)[entry.key] = entry.value;
  }
  auto it = _lookupCache->find(key);
  return it == _lookupCache->end() ? nullptr : &it->second;
}
