#pragma once
// What --version prints, the same for the three programs.
#include <string>
#include <string_view>

namespace velmor::frontend {

std::string VersionText(std::string_view program);

}  // namespace velmor::frontend
