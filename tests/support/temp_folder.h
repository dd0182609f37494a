// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// A fresh folder for a test, removed afterwards. The engine is given it as
// its knowledge folder; Write and Read take paths, so a test names its files
// with File.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velmor::testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmor-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The file name in this folder, whatever the current folder is.
    std::string File(const std::string& name) const { return (path_ / name).string(); }

    static void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Lines joined with CR LF after each, as the bot writes them.
    static std::string Lines(std::initializer_list<std::string> lines) {
        std::string out;
        for (const std::string& line : lines) out += line + "\r\n";
        return out;
    }

private:
    std::filesystem::path path_;
};

}  // namespace velmor::testing
