// Small networks and the IPL bytes the writer makes of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/path_network.h"

namespace vantrel::test {

// A network of `types.size()` objects, each with two linked nodes placed by its number.
std::unique_ptr<PathNetwork> MakeNetwork(const std::vector<ObjectType>& types);
std::string IplBytes(const std::vector<ObjectType>& types);

}  // namespace vantrel::test
