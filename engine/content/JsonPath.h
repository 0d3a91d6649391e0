#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// JSON paths as content problems print them: "$" is the document, ".name" a member whose name
// is a plain identifier, ["any name"] any other member, [3] an array element.
//   $.components[1].fields.Speed      $.layers["8"]      $.palette["."]
std::string JsonPathKey(std::string_view base, std::string_view key);
std::string JsonPathIndex(std::string_view base, size_t index);

}  // namespace engine
