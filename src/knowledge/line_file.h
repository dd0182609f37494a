#pragma once
// The one file format of the knowledge files and the log: Windows-1250 bytes,
// lines broken at CR, LF or CR LF, a NUL ending the text; written with CR LF
// after every line.
#include <string>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace velmor {

std::vector<Text> SplitLines(std::string_view bytes);
// CR LF after every line; a CR, LF or NUL inside a line is written as a space,
// so that the file reads back as the same number of lines.
std::string JoinLines(const std::vector<Text>& lines);

// Raises "Cannot open file <path>" when the file cannot be read.
std::string ReadWholeFile(const std::string& path);
std::vector<Text> ReadLineFile(const std::string& path);

// Replaces path atomically: a temporary file in the same folder, flushed and
// renamed over the old one. A target that exists but may not be written stays
// protected. Any failure leaves the old file as it was, removes the temporary
// file and raises "Cannot create file <path>".
void WriteWholeFile(const std::string& path, std::string_view bytes);
void WriteLineFile(const std::string& path, const std::vector<Text>& lines);

}  // namespace velmor
