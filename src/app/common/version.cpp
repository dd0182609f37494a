/*
 * Builds a one-line version text: "name 0.0.0" when the build sets no version.
 */
#include "app/common/version.h"

#ifndef VELMOR_VERSION
#define VELMOR_VERSION "0.0.0"
#endif

namespace velmor::frontend {

std::string VersionText(std::string_view program) {
    return std::string(program) + " " + VELMOR_VERSION + "\n";
}

}  // namespace velmor::frontend
