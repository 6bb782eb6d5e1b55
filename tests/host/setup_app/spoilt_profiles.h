// Profile files that the reference board's module refuses, made from one that it has saved, each
// with the text of the box that says why.
#pragma once

#include <vector>

#include "resources/text.h"
#include "tests/support/text.h"

namespace orvo::test {

struct SpoiltProfile {
  Bytes bytes;
  Text reason;
};

std::vector<SpoiltProfile> SpoiltProfiles(const Bytes& good);

}  // namespace orvo::test
