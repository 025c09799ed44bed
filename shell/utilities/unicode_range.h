#pragma once
// A half-open range of code points: start up to but not including end.
#include <vector>

struct UnicodeRange {
  int start = 0;
  int end = 0;

  int Count() const { return end - start; }
  std::vector<int> range() const {
    std::vector<int> values;
    for (int c = start; c < end; ++c) values.push_back(c);
    return values;
  }
};
